/*
 * Carries out one call of the command line, from its arguments to its exit status. runCommand
 * parses the arguments, answers help and version at once, reads a print profile if one is named,
 * then hands over to runReport or inspectEach. inspectEach passes two callbacks to readOperands:
 * one learns the number of documents, the other turns each result into bytes on the output or a
 * message on the error stream. Results go through one ResultsOutput, which runCommandLine flushes
 * last to settle the status.
 */
#include <paginox/command_line.h>

#include "details_csv.h"
#include "help_text.h"
#include "json_line.h"
#include "operand_reading.h"
#include "profile_file.h"
#include "progress_line.h"
#include "reading_options.h"
#include "report_command.h"
#include "terminal_text.h"
#include <paginox/csv_record.h>
#include <paginox/export_format.h>
#include <paginox/standard_output.h>

#include <build_settings.h>
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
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

// The whole message goes through terminalSafe, since the file's name and the problem's text may
// both come from outside the program.
void reportProblem(std::ostream& err, const std::string& file, const QString& problem) {
    writeLine(
        err, terminalSafe(QString(programName) + ": " + fromBytes(file) + ": " + problem).toUtf8());
}

QString fromText(const std::string& text) {
    return QString::fromStdString(text);
}

// The four fields of the result window's Copy line (for a file that is not what its name says,
// why in the edition's place); files other than documents and templates add their kind beside
// the build.
QByteArray printLine(const QString& name, const DocumentFacts& facts) {
    const ResultLabels labels = labelsFor(facts);
    const QChar tab = u'\t';
    const std::string edition =
        facts.notWhatItsNameSays ? reasonText(*facts.notWhatItsNameSays) : labels.edition;
    QString line = terminalSafe(name) + tab + fromText(labels.release) + tab +
                   terminalSafe(fromText(edition)) + tab + fromText(labels.build);
    // A document or template gives four fields with three tabs between them; other kinds give a
    // fifth field.
    if (facts.kind != FileKind::Document && facts.kind != FileKind::Template)
        line += tab + kindText(facts.kind);
    return line.toUtf8();
}

// The bytes a document's result adds to the output.
QByteArray resultBytes(OutputFormat format, const OperandResult& result, const DocumentFacts& facts,
                       const PrintProfile& profile) {
    const std::string& file = result.path;
    // The name is the last part of the path: jobs/a.indd gives a.indd.
    const QString name = fromBytes(std::filesystem::path(file).filename().string());
    switch (format) {
    case OutputFormat::Print:
        return printLine(fromBytes(result.printedName), facts) + '\n';
    case OutputFormat::Json:
        return jsonLine(fromBytes(file), name, facts, result.details ? &*result.details : nullptr,
                        profile) +
               '\n';
    case OutputFormat::Csv: {
        QStringList fields = exportFields(QFileInfo(fromBytes(file)), name, facts);
        // These fields follow the export fields, in the order csvHeader joins the two headers;
        // both places have to change together.
        if (result.details)
            fields += detailsCsvFields(*result.details, profile);
        return csvRecord(fields);
    }
    // runCommand sends this format to runReport before inspectEach is reached, so the case is here
    // to keep the switch complete.
    case OutputFormat::Report:
        break;
    }
    return QByteArray();
}

QStringList csvHeader(bool withDetails) {
    return withDetails ? exportHeader() + detailsCsvHeader() : exportHeader();
}

bool writeBytes(ResultsOutput& output, const QByteArray& bytes) {
    return output.write(bytes.constData(), std::size_t(bytes.size()));
}

// Writes the results for the formats other than the report and returns 1 if a file could not be
// read or the CSV header could not be written, else 0.
int inspectEach(const CommandLineRequest& request, const PrintProfile& profile,
                ResultsOutput& output, std::ostream& err, Terminals terminals) {
    // The header goes out before the first operand is read, so it is there even when no result
    // follows.
    if (request.format == OutputFormat::Csv &&
        !writeBytes(output, csvByteOrderMark + csvRecord(csvHeader(request.details))))
        return 1;
    int status = 0;
    // Stays empty until counted fills it, so the uses below test it first.
    std::optional<ProgressLine> progress;
    std::size_t documentsRead = 0;
    // Text for the progress line's terminal takes the line's place.
    auto clearProgressFor = [&](bool toErr) {
        // Messages on the error stream share the terminal with the progress line by definition;
        // results do so only when standard output is a terminal too.
        if (progress && (toErr || terminals.out))
            progress->clear();
    };
    const auto counted = [&](std::size_t documents) {
        // The line is drawn on the error stream, so it needs a terminal there, and a single
        // document gets none.
        if (terminals.err && documents > 1)
            progress.emplace(err, documents);
    };
    // Called with each operand's result, which is a note, a failure or the facts of a file.
    // Returning false asks readOperands to stop.
    const auto report = [&](const OperandResult& result) {
        const std::string& file = result.path;
        // A note is shown like a failure but leaves the status as it is.
        if (const auto* note = std::get_if<OperandNote>(&result.outcome)) {
            clearProgressFor(true);
            reportProblem(err, file, fromText(note->text));
        } else if (const auto* failure = std::get_if<InspectionFailure>(&result.outcome)) {
            clearProgressFor(true);
            reportProblem(err, file, QString::fromStdString(failure->reason));
            // One unreadable file marks the whole call as failed, but the reading goes on with the
            // next.
            status = 1;
        } else {
            clearProgressFor(false);
            // Once a write has failed, nothing more can reach the reader: the reading ends.
            if (!writeBytes(output, resultBytes(*request.format, result,
                                                std::get<DocumentFacts>(result.outcome), profile)))
                return false;
        }
        // Shown after the result's own text, so that the line is drawn again below it. Only
        // results marked as documents advance the count, to match the number given to counted.
        if (progress && result.document)
            progress->show(++documentsRead);
        return true;
    };
    readOperands(request.operands, request.jobs, request.details, counted, report);
    return status;
}

void reportUsageError(std::ostream& err, const UsageError& error) {
    writeLine(err, terminalSafe(QString(programName) + ": " + fromBytes(error.message)).toUtf8());
    err << "Try '" << programName << " --help' for more information.\n";
}

// Returns 2 for arguments or a profile that cannot be used, before any result is written;
// otherwise the status comes from the action carried out.
int runCommand(const std::vector<std::string>& args, ResultsOutput& output, std::ostream& err,
               Terminals terminals) {
    const auto readRequest = readCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&readRequest)) {
        reportUsageError(err, *error);
        return 2;
    }
    // A reference into readRequest, which therefore has to stay alive to the end of the function.
    const auto& request = std::get<CommandLineRequest>(readRequest);
    switch (request.action) {
    case CommandLineRequest::Action::Help:
        writeBytes(output, helpText);
        return 0;
    case CommandLineRequest::Action::Version:
        writeBytes(output, QByteArray("Paginox Desk ") + settings::longVersion + '\n');
        return 0;
    case CommandLineRequest::Action::Read:
        break;
    }
    // Without a profile option the default-constructed profile is used.
    PrintProfile profile;
    if (request.profile) {
        auto read = readProfileFile(*request.profile);
        if (const auto* error = std::get_if<ProfileFileError>(&read)) {
            // A bad profile file is answered like a wrong option, with the same hint and status.
            reportUsageError(err, UsageError{error->message});
            return 2;
        }
        profile = std::get<PrintProfile>(read);
    }
    if (request.format == OutputFormat::Report)
        return runReport(request, profile, err, terminals);
    return inspectEach(request, profile, output, err, terminals);
}

} // namespace

// An empty argument list gives false, as do arguments that are all plain file names.
bool asksForCommandLine(const std::vector<std::string>& args) {
    // The desktop program takes no options, so every option is the command line's to accept or
    // to answer with a usage error.
    return std::any_of(args.begin(), args.end(), isOption);
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   Terminals terminals) {
    ResultsOutput output(out);
    // runCommand is evaluated as an argument, so all results have been written by the time
    // statusAfterFlushing starts with its status.
    return output.statusAfterFlushing(err, runCommand(args, output, err, terminals));
}

} // namespace paginox
