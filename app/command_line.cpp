#include "command_line.h"

#include "standard_output.h"
#include "terminal_text.h"

#include <build_settings.h>
#include <paginox/inspection.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <variant>

namespace paginox {

namespace {
constexpr char programName[] = "paginox-desk";

enum class Format { Print, Json };

// File names are bytes; invalid UTF-8 in them becomes U+FFFD on the way to the output.
QString fromBytes(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void writeLine(std::ostream& out, const QByteArray& line) {
    out.write(line.constData(), std::streamsize(line.size())) << '\n';
}

void reportProblem(std::ostream& err, const std::string& file, const QString& problem) {
    writeLine(
        err, terminalSafe(QString(programName) + ": " + fromBytes(file) + ": " + problem).toUtf8());
}

// The four fields of the result window's Copy line.
QByteArray printLine(const QString& name, const InspectionResult& result) {
    const QChar tab = u'\t';
    return (terminalSafe(name) + tab + QString::fromStdString(result.releaseLabel) + tab +
            QString::fromStdString(result.editionLabel) + tab +
            QString::fromStdString(result.buildLabel))
        .toUtf8();
}

QByteArray jsonLine(const std::string& path, const QString& name, const InspectionResult& result) {
    const QJsonObject object{
        {"path", fromBytes(path)},
        {"name", name},
        {"release", QString::fromStdString(result.releaseLabel)},
        {"edition", QString::fromStdString(result.editionLabel)},
        {"build", QString::fromStdString(result.buildLabel)},
        {"picture", QString::fromStdString(result.picture)},
        {"byteOrder", result.byteOrder == ByteOrder::BigEndian ? "big-endian" : "little-endian"},
        {"versionValue", result.versionValue ? QJsonValue(*result.versionValue) : QJsonValue()},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void printUsage(std::ostream& out) {
    out << "Usage: paginox-desk [DOCUMENT.indd...]\n"
           "       paginox-desk --print FILE...\n"
           "       paginox-desk --json FILE...\n"
           "       paginox-desk --help | --version\n"
           "\n"
           "Tells which InDesign release, edition and build saved each document.\n"
           "Without options the documents open in the desktop program.\n"
           "\n"
           "  --print    one line per FILE: name, release, edition and build, tab-separated\n"
           "  --json     one JSON object per FILE, with the keys path, name, release, edition,\n"
           "             build, picture, byteOrder and versionValue\n"
           "  --help     show this help\n"
           "  --version  show the version\n"
           "\n"
           "A FILE whose name does not end in .indd is skipped with a note on standard error.\n"
           "Exit status: 0 when every FILE was inspected or skipped, 1 when one could not be\n"
           "inspected or the results could not be written, 2 on a usage error.\n";
}

int inspectEach(const std::vector<std::string>& files, Format format, std::ostream& out,
                std::ostream& err) {
    int status = 0;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        if (!hasDocumentName(name)) {
            reportProblem(err, file, "skipped, the name does not end in .indd");
            continue;
        }
        const InspectionOutcome outcome = inspectDocument(file);
        if (const auto* failure = std::get_if<InspectionFailure>(&outcome)) {
            reportProblem(err, file, QString::fromStdString(failure->reason));
            status = 1;
            continue;
        }
        const auto& result = std::get<InspectionResult>(outcome);
        writeLine(out, format == Format::Json ? jsonLine(file, fromBytes(name), result)
                                              : printLine(fromBytes(name), result));
        // Nothing more can reach the reader.
        if (!out)
            break;
    }
    return status;
}

bool isOption(const std::string& arg) {
    return arg.size() > 1 && arg.front() == '-';
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string option = args.empty() ? std::string() : args.front();
    const bool hasOperands = args.size() > 1;
    if ((option == "--help" || option == "-h") && !hasOperands) {
        printUsage(out);
        return 0;
    }
    if (option == "--version" && !hasOperands) {
        out << "Paginox Desk " << settings::longVersion << '\n';
        return 0;
    }
    if ((option == "--print" || option == "--json") && hasOperands)
        return inspectEach({args.begin() + 1, args.end()},
                           option == "--json" ? Format::Json : Format::Print, out, err);
    printUsage(err);
    return 2;
}

} // namespace

bool asksForCommandLine(const std::vector<std::string>& args) {
    // The desktop program takes no options, so every option is the command line's to accept or
    // to answer with the usage.
    return std::any_of(args.begin(), args.end(), isOption);
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return statusAfterFlushing(out, err, runCommand(args, out, err));
}

} // namespace paginox
