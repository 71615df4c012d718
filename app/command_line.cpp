/*
 * Runs the program without windows: prints what each named document's header tells, as
 * tab-separated lines or JSON, or the help or version. asksForCommandLine decides from the first
 * argument whether this mode applies; runCommandLine then checks the arguments and passes the
 * files to inspectEach. Results go to one stream and problems to the other, so output stays usable
 * by scripts even when some files fail. The returned number is the exit status.
 */
#include "command_line.h"

#include <build_settings.h>
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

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

// A file name may hold tabs and line breaks; printed as a field or in a message they would
// split the line, so they become U+FFFD there.
QString oneLine(QString text) {
    // Each character is replaced by one other, so the length stays: a, tab, b.indd comes out as a,
    // U+FFFD, b.indd.
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = QChar::ReplacementCharacter;
    }
    return text;
}

// Written as raw bytes with their length, so that the UTF-8 reaches the stream unchanged.
void writeLine(std::ostream& out, const QByteArray& line) {
    out.write(line.constData(), std::streamsize(line.size())) << '\n';
}

// Gives lines of the form "paginox-desk: FILE: problem", with the file as it was given, not just
// its name.
void reportProblem(std::ostream& err, const std::string& file, const QString& problem) {
    writeLine(err,
              (QString(programName) + ": " + oneLine(fromBytes(file)) + ": " + problem).toUtf8());
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// The four fields of the result window's Copy line.
QByteArray printLine(const QString& name, const ResultLabels& labels) {
    // Tabs separate the fields, so the name must pass through oneLine or it would shift the
    // columns after it.
    const QChar tab = u'\t';
    return (oneLine(name) + tab + fromText(labels.release) + tab + fromText(labels.edition) + tab +
            fromText(labels.build))
        .toUtf8();
}

// A default QJsonValue is null, so a missing number keeps its key in the object.
QJsonValue jsonNumber(const std::optional<int>& number) {
    return number ? QJsonValue(*number) : QJsonValue();
}

// Without a default branch, a compiler that checks switches can point out an edition added later.
// Editions that name no platform give null.
QJsonValue platformOf(Edition edition) {
    switch (edition) {
    case Edition::Macintosh:
        return QStringLiteral("macintosh");
    case Edition::Windows:
        return QStringLiteral("windows");
    case Edition::Unknown:
    case Edition::NotUnderstood:
        break;
    }
    return QJsonValue();
}

// The name needs no oneLine here, because JSON escapes tabs and line breaks. QJsonObject sorts its
// keys, so the output does not follow the order written below. The compact form has no line break;
// writeLine adds the one that ends the object.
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

// Takes the stream because help that was asked for is output, while after a usage error the same
// text goes to the error stream. The text states the options, keys and exit statuses set elsewhere
// in these functions and must change with them.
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
           "  --json     one JSON object per FILE with the keys:\n"
           "               path, name     the FILE as given, and its name\n"
           "               release, edition, build, picture\n"
           "                              the result window's texts and release picture\n"
           "               document       true when FILE starts with the InDesign header\n"
           "               byteOrder      \"big-endian\" or \"little-endian\"\n"
           "               major, minor   the header's version numbers (null: too short)\n"
           "               versionValue   the same as major\n"
           "               platform       \"macintosh\", \"windows\" or null (not known)\n"
           "  --help     show this help\n"
           "  --version  show the version\n"
           "\n"
           "A FILE whose name does not end in .indd or .indt is skipped with a note on standard "
           "error.\n"
           "Exit status: 0 when every FILE was inspected or skipped, 1 when one could not be\n"
           "inspected, 2 on a usage error.\n";
}

// A failure does not end the run, and a later success does not reset the status. With a good
// a.indd, then b.txt, then an unreadable c.indd, out gets one line, err gets two and the result is
// 1; without c.indd it would be 0.
int inspectEach(const std::vector<std::string>& files, Format format, std::ostream& out,
                std::ostream& err) {
    int status = 0;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        // Judged by name before the file is opened, so a skipped file need not even exist.
        if (!hasDocumentName(name)) {
            reportProblem(err, file, "skipped, the name does not end in .indd or .indt");
            continue;
        }
        const InspectionOutcome outcome = inspectDocument(file);
        if (const auto* failure = std::get_if<InspectionFailure>(&outcome)) {
            reportProblem(err, file, QString::fromStdString(failure->reason));
            status = 1;
            continue;
        }
        const auto& facts = std::get<DocumentFacts>(outcome);
        writeLine(out, format == Format::Json ? jsonLine(file, fromBytes(name), facts)
                                              : printLine(fromBytes(name), labelsFor(facts)));
    }
    return status;
}

} // namespace

// Only the first argument counts: "a.indd --print" does not ask for this mode. Operands are not
// checked here, so "--help x" does ask for it and then gets the usage error from runCommandLine.
bool asksForCommandLine(const std::vector<std::string>& args) {
    if (args.empty())
        return false;
    const std::string& option = args.front();
    return option == "--print" || option == "--json" || option == "--help" || option == "-h" ||
           option == "--version";
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Empty arguments give an empty option, which matches no case below and ends as a usage error.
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
    // The operands are all arguments after the option: "--json a.indd b.indd" inspects two files.
    // An option further on is taken as a file name.
    if ((option == "--print" || option == "--json") && hasOperands)
        return inspectEach({args.begin() + 1, args.end()},
                           option == "--json" ? Format::Json : Format::Print, out, err);
    // Reached by "--print" or "--json" without files, by "--help" or "--version" with operands,
    // and by an unknown option.
    printUsage(err);
    return 2;
}

} // namespace paginox
