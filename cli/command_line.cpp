#include <paginox/command_line.h>

#include "operand_reading.h"
#include "reading_options.h"
#include "terminal_text.h"
#include <paginox/csv_record.h>
#include <paginox/export_format.h>
#include <paginox/standard_output.h>

#include <build_settings.h>
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <QByteArray>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <variant>

namespace paginox {

namespace {
constexpr char programName[] = "paginox-desk";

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

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// The four fields of the result window's Copy line.
QByteArray printLine(const QString& name, const ResultLabels& labels) {
    const QChar tab = u'\t';
    return (terminalSafe(name) + tab + fromText(labels.release) + tab + fromText(labels.edition) +
            tab + fromText(labels.build))
        .toUtf8();
}

QJsonValue jsonNumber(const std::optional<int>& number) {
    return number ? QJsonValue(*number) : QJsonValue();
}

QJsonValue platformOf(Edition edition) {
    const QString platform = platformName(edition);
    return platform.isEmpty() ? QJsonValue() : QJsonValue(platform);
}

QByteArray jsonLine(const std::string& path, const QString& name, const DocumentFacts& facts) {
    const ResultLabels labels = labelsFor(facts);
    const QJsonObject object{
        {"path", fromBytes(path)},
        {"name", name},
        {"release", fromText(labels.release)},
        {"edition", fromText(labels.edition)},
        {"build", fromText(labels.build)},
        {"picture", fromText(labels.picture)},
        {"document", facts.isDocument},
        {"byteOrder", facts.byteOrder == ByteOrder::BigEndian ? "big-endian" : "little-endian"},
        {"versionValue", jsonNumber(facts.major)},
        {"major", jsonNumber(facts.major)},
        {"minor", jsonNumber(facts.minor)},
        {"platform", platformOf(facts.edition)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void printUsage(std::ostream& out) {
    out << "Usage: paginox-desk [DOCUMENT.indd... | FOLDER...]\n"
           "       paginox-desk --print [--jobs N] FILE|FOLDER...\n"
           "       paginox-desk --json [--jobs N] FILE|FOLDER...\n"
           "       paginox-desk --csv [--jobs N] FILE|FOLDER...\n"
           "       paginox-desk --help | --version\n"
           "\n"
           "Tells which InDesign release, edition and build saved each document.\n"
           "Without options the documents open in the desktop program, and each FOLDER in a\n"
           "window listing the documents beneath it.\n"
           "\n"
           "  --print    one line per document: name, release, edition and build, tab-separated\n"
           "  --json     one JSON object per document with the keys:\n"
           "               path, name     the FILE as given (in a FOLDER, the FOLDER joined with\n"
           "                              the names beneath it), and its name\n"
           "               release, edition, build, picture\n"
           "                              the result window's texts and release picture\n"
           "               document       true when the file starts with the InDesign header\n"
           "               byteOrder      \"big-endian\" or \"little-endian\"\n"
           "               major, minor   the header's version numbers (null: too short)\n"
           "               versionValue   the same as major\n"
           "               platform       \"macintosh\", \"windows\" or null (not known)\n"
           "  --csv      CSV (RFC 4180, UTF-8 with a byte-order mark) with a header line and the\n"
           "             columns path, name, release, edition, build, major, minor, platform,\n"
           "             size (bytes) and modified (ISO 8601, UTC); empty where not known\n"
           "  --jobs N   read N documents at once (default: one per processor core); the output\n"
           "             keeps the order of the operands whatever N is\n"
           "  --help     show this help\n"
           "  --version  show the version\n"
           "\n"
           "A FOLDER is searched, subfolders included, for .indd and .indt documents, in the "
           "order\n"
           "of their paths; hidden files and folders and links to folders are passed over.\n"
           "A FILE whose name does not end in .indd or .indt is skipped with a note on standard "
           "error.\n"
           "Exit status: 0 when every document was inspected or skipped, 1 when one could not be\n"
           "read (it is named on standard error with the reason) or the results could not be\n"
           "written, 2 on a usage error.\n";
}

void writeBytes(std::ostream& out, const QByteArray& bytes) {
    out.write(bytes.constData(), std::streamsize(bytes.size()));
}

int inspectEach(const ReadingOptions& options, std::ostream& out, std::ostream& err) {
    if (options.format == OutputFormat::Csv)
        writeBytes(out, csvByteOrderMark + csvRecord(exportHeader()));
    int status = 0;
    readOperands(options.operands, options.jobs, [&](const OperandResult& result) {
        // Once a write has failed, nothing more can reach the reader.
        if (!out)
            return;
        const std::string& file = result.path;
        if (std::holds_alternative<SkippedName>(result.outcome)) {
            reportProblem(err, file, "skipped, the name does not end in .indd or .indt");
            return;
        }
        if (const auto* failure = std::get_if<InspectionFailure>(&result.outcome)) {
            reportProblem(err, file, QString::fromStdString(failure->reason));
            status = 1;
            return;
        }
        const std::string name = std::filesystem::path(file).filename().string();
        const auto& facts = std::get<DocumentFacts>(result.outcome);
        switch (options.format) {
        case OutputFormat::Print:
            writeLine(out, printLine(fromBytes(name), labelsFor(facts)));
            break;
        case OutputFormat::Json:
            writeLine(out, jsonLine(file, fromBytes(name), facts));
            break;
        case OutputFormat::Csv:
            writeBytes(out,
                       csvRecord(exportFields(QFileInfo(fromBytes(file)), fromBytes(name), facts)));
            break;
        }
    });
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
    if (const auto options = readingOptions(args))
        return inspectEach(*options, out, err);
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
