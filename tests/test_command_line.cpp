/*
 * Runs the built executable as a child process and compares its standard output, standard error
 * and exit status or signal with exact expectations. CommandLineTest fills a temporary directory
 * that becomes the child's working directory, and derived fixtures add a folder to walk, many
 * documents for parallel jobs, or real documents for the details. Tests that need a special
 * stream, such as a closed pipe, a full device or a pseudo-terminal, install it through the
 * prepare callback before the program starts. ProgressLine and the text helpers are also tested or
 * used directly in this process.
 */
#include "document_builder.h"
#include "object_document.h"
#include "program_run.h"
#include "progress_line.h"

#include <build_settings.h>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

using paginox::testing::DocumentBuilder;
using paginox::testing::ProgramRun;
using paginox::testing::scanStart;
using paginox::testing::TemporaryDirectory;
using paginox::testing::withoutWindowSystem;

// Failed expectations show JSON values as JSON.
void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

// Runs the real executable in dir; prepare may change where its standard streams go, and started
// runs once it has started.
ProgramRun runProgram(const std::vector<std::string>& args, const std::filesystem::path& dir,
                      const QProcessEnvironment& environment = withoutWindowSystem(),
                      const std::function<void(QProcess&)>& prepare = {},
                      const std::function<void()>& started = {}) {
    // The arguments are converted one by one from UTF-8 and handed over as a list, with no shell
    // between, so tabs, quotes and escape characters in names reach the program as they stand.
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    return paginox::testing::runProgram(
        PAGINOX_DESK_EXECUTABLE, arguments, environment,
        [&](QProcess& process) {
            // Relative operands are resolved against this directory, which lets the expected
            // output hold short paths. prepare runs after it, so it could still replace the
            // setting.
            process.setWorkingDirectory(QString::fromStdString(dir.string()));
            if (prepare)
                prepare(process);
        },
        started);
}

// Splits at line feeds and leaves them out. For "a\nb\n" start goes from 0 to 2 to 4, the text's
// size, and the result is "a" and "b". A last piece without a line feed is not returned but fails
// the expectation; empty text gives no lines. A carriage return before the line feed stays in the
// line, which the CSV tests count on.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "output does not end in a line feed";
    return lines;
}

// The documents every run can name, written into a fresh directory that is the run's working
// directory.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        const auto& path = dir_.path();
        // CS3, Macintosh edition, build record in the first scan block.
        const auto cs3Mac = DocumentBuilder::bigEndian(5).buildRecord(scanStart, 0x00, "5.0.4.682");
        cs3Mac.writeTo(path, "brochure.indd");
        cs3Mac.writeTo(path, "--jobs.indd");
        cs3Mac.writeTo(path, "tab\tname.indd");
        cs3Mac.writeTo(path, "say \"hi\" \\ 報告.indd");
        // An escape sequence that would set the terminal's title, a DEL and a C1 control.
        cs3Mac.writeTo(path, "title\x1b]0;owned\x07\x7f\xc2\x9b.indd");
        // The document in here has the same name as the one above it, so a test can tell a name
        // from a path: --print gives "brochure.indd" for both, --json also gives
        // "sub/brochure.indd".
        std::filesystem::create_directory(path / "sub");
        cs3Mac.writeTo(path / "sub", "brochure.indd");
        cs3Mac.writeTo(path, "notes.pdf");
        // CS5 header with a CS5.5 build string, Windows edition, under an upper-case name.
        DocumentBuilder::littleEndian(7)
            .buildRecord(scanStart + 100, 0x01, "7.5.4.103")
            .writeTo(path, "flyer.INDD");
        // Release 2 is below the first release with a name, and no build record is written, so
        // both the release and the build have to come out as their fallback texts.
        DocumentBuilder::littleEndian(2).writeTo(path, "older.indd");
        DocumentBuilder::littleEndian(8).resize(10).writeTo(path, "short.indd");
        std::ofstream(path / "empty.indd");
        // A PNG's signature, then its header chunk's length and type, under a document's name.
        std::ofstream(path / "picture.indd", std::ios::binary)
            << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) << std::string(48, '\x55');
        // A 2024 template whose release is known from its build record alone.
        DocumentBuilder::bigEndian(19, 5)
            .taggedBuild(scanStart * 3, 0x01, "19.5.0.84")
            .writeTo(path, "catalogue.INDT");
        std::filesystem::create_directory(path / "folder.indd");
        // A mail attachment that lost its name's extension, and a file without one that is no
        // document.
        cs3Mac.writeTo(path, "attachment");
        std::ofstream(path / "README") << "not a document\n";
        // Kept open for the whole test and closed in the destructor, whose body runs before dir_
        // is destroyed.
        listeningSocket_ = listenAt(path / "socket");
    }
    ~CommandLineTest() override { ::close(listeningSocket_); }

    // A file that no one can open, not even the superuser.
    static int listenAt(const std::filesystem::path& path) {
        // The socket is bound and not listened on: its entry in the directory is what the tests
        // use. Opening such a path as a file fails on Linux whatever the permissions, where a file
        // with its read permission removed would still open for the superuser.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The zeroed address and the size less one keep sun_path terminated. The field is short,
        // 108 bytes on Linux, so the temporary directory's path has to fit in it together with the
        // name.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (socket < 0 ||
            ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("no socket at " + path.string());
        // The descriptor now belongs to the caller, which has to close it.
        return socket;
    }

    TemporaryDirectory dir_;
    int listeningSocket_ = -1;
};

struct InspectionRun {
    const char* behaviour;
    std::vector<std::string> args;
    std::string out;
    // Each line of standard error must begin with the corresponding entry.
    std::vector<std::string> errLineStarts;
    // The expected exit status: 0 when the run went through, also with skipped files, and 1 when
    // an operand could not be read.
    int status;
};

class CommandLineInspection : public CommandLineTest,
                              public ::testing::WithParamInterface<InspectionRun> {};

TEST_P(CommandLineInspection, printsExactlyTheExpectedLinesAndStatus) {
    const InspectionRun& expected = GetParam();
    // The default environment offers no window system, so these runs also show that inspecting
    // from the command line needs none.
    const ProgramRun run = runProgram(expected.args, dir_.path());

    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.status, expected.status);
    const std::vector<std::string> errLines = linesOf(run.err);
    // Fatal, because the loop below indexes the expected entries by the line's number. A surplus
    // or lacking message fails here, with the whole error text shown.
    ASSERT_EQ(errLines.size(), expected.errLineStarts.size()) << run.err;
    // rfind with position 0 can match at the very start or not at all, so 0 means that the line
    // begins with the entry. Rows use this to leave out the end of a message where the system
    // supplies the reason.
    for (std::size_t i = 0; i < errLines.size(); ++i)
        EXPECT_EQ(errLines[i].rfind(expected.errLineStarts[i], 0), 0u) << errLines[i];
}

// Starts with the tab that follows the name, so a row puts the shown name in front of it to get
// the whole line.
const std::string cs3MacFields = "\tAdobe InDesign CS3\tMacintosh Edition\t5.0.4.682\n";
// The object's keys are in alphabetical order, which puts "name" and "path" between "minor" and
// "picture". The text is therefore split there: a row joins this half, its own name and path, and
// cs3MacJsonEnd.
const std::string cs3MacJson = R"({"build":"5.0.4.682","byteOrder":"big-endian",)"
                               R"("complete":true,"document":true,"edition":"Macintosh Edition",)"
                               R"("kind":"document","major":5,"minor":0,)";
const std::string cs3MacJsonEnd = R"("picture":"cs3.tif","platform":"macintosh","reason":null,)"
                                  R"("release":"Adobe InDesign CS3","versionValue":5})"
                                  "\n";

// The name goes in twice, as name and as path, and unescaped. It suits operands without
// directories whose names hold nothing that JSON has to escape.
std::string notADocumentJson(const std::string& name) {
    return R"({"build":"","byteOrder":null,"complete":null,"document":false,"edition":"",)"
           R"("kind":"document","major":null,)"
           R"("minor":null,"name":")" +
           name + R"(","path":")" + name +
           R"(","picture":"und.tif","platform":null,"reason":null,)"
           R"("release":"InDesign書類ではありません",)"
           R"("versionValue":null})"
           "\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineInspection, ::testing::Values(
    InspectionRun{"printGivesTheCopyLineOfEachDocumentInOrder",
        {"--print", "brochure.indd", "flyer.INDD", "older.indd"},
        "brochure.indd" + cs3MacFields +
        "flyer.INDD\tAdobe InDesign CS5.5\tWindows Edition\t7.5.4.103\n"
        "older.indd\tInDesign CSより下位\t\tサブバージョン不明\n",
        {}, 0},
    InspectionRun{"printNamesTheDocumentWithoutItsDirectories",
        {"--print", "sub/brochure.indd"},
        "brochure.indd" + cs3MacFields, {}, 0},
    InspectionRun{"printKeepsOneLinePerDocumentWhenTheNameHoldsATab",
        {"--print", "tab\tname.indd"},
        "tab\uFFFDname.indd" + cs3MacFields, {}, 0},
    InspectionRun{"printShowsControlCharactersInNamesAsReplacementCharacters",
        {"--print", "title\x1b]0;owned\x07\x7f\xc2\x9b.indd"},
        "title\uFFFD]0;owned\uFFFD\uFFFD\uFFFD.indd" + cs3MacFields, {}, 0},
    InspectionRun{"messagesShowControlCharactersInNamesAsReplacementCharacters",
        {"--print", "bell\x07\x1b[2J.pdf", "gone\x1b[2J\xc2\x85.indd"},
        "",
        {"paginox-desk: bell\uFFFD\uFFFD[2J.pdf: cannot be read: ",
         "paginox-desk: gone\uFFFD[2J\uFFFD.indd: "},
        1},
    InspectionRun{"jsonGivesOneObjectPerDocumentWithThePathAsGiven",
        {"--json", "sub/brochure.indd", "older.indd", "short.indd"},
        cs3MacJson + R"("name":"brochure.indd","path":"sub/brochure.indd",)" + cs3MacJsonEnd +
        // A header alone is the start of a document cut short.
        R"({"build":"サブバージョン不明","byteOrder":"little-endian","complete":false,)"
        R"("document":true,)"
        R"("edition":"","kind":"document","major":2,"minor":0,)"
        R"("name":"older.indd","path":"older.indd","picture":"und.tif","platform":null,)"
        R"("reason":null,"release":"InDesign CSより下位","versionValue":2})" "\n" +
        notADocumentJson("short.indd"),
        {}, 0},
    // The bytes where a document's byte order and version stand mean nothing in these.
    InspectionRun{"jsonGivesNoByteOrderOrVersionForAFileThatIsNoDocument",
        {"--json", "picture.indd", "empty.indd"},
        notADocumentJson("picture.indd") + notADocumentJson("empty.indd"),
        {}, 0},
    InspectionRun{"jsonEscapesDeleteAndC1ControlsInNames",
        {"--json", "title\x1b]0;owned\x07\x7f\xc2\x9b.indd"},
        cs3MacJson +
        R"("name":"title\u001b]0;owned\u0007\u007f\u009b.indd",)"
        R"("path":"title\u001b]0;owned\u0007\u007f\u009b.indd",)" + cs3MacJsonEnd,
        {}, 0},
    InspectionRun{"templatesAreInspectedAndTheirFactsWritten",
        {"--json", "catalogue.INDT"},
        R"({"build":"19.5.0.84","byteOrder":"big-endian","complete":true,"document":true,)"
        R"("edition":"Windows Edition","kind":"template","major":19,"minor":5,)"
        R"("name":"catalogue.INDT","path":"catalogue.INDT","picture":"2024.tif",)"
        R"("platform":"windows","reason":null,"release":"Adobe InDesign 2024","versionValue":19})" "\n",
        {}, 0},
    InspectionRun{"jsonEscapesQuotesBackslashesAndTabsInNames",
        {"--json", "say \"hi\" \\ 報告.indd", "tab\tname.indd"},
        cs3MacJson + R"("name":"say \"hi\" \\ 報告.indd","path":"say \"hi\" \\ 報告.indd",)" +
        cs3MacJsonEnd +
        cs3MacJson + R"("name":"tab\tname.indd","path":"tab\tname.indd",)" + cs3MacJsonEnd,
        {}, 0},
    InspectionRun{"aNameWithoutTheDocumentEndingIsSkippedWithANote",
        {"--json", "notes.pdf"},
        "", {"paginox-desk: notes.pdf: skipped, the name does not end in .indd, .indt, .idml, .idms, "
         ".icml, .inx, .indb or .indl"}, 0},
    InspectionRun{"aFileWithoutAnExtensionIsTakenByItsHeader",
        {"--print", "attachment", "README"},
        "attachment" + cs3MacFields,
        {"paginox-desk: README: skipped, it is no InDesign file of a kind known here"},
        0},
    InspectionRun{"aFileWithoutAnExtensionThatCannotBeOpenedIsAnError",
        {"--print", "socket", "brochure.indd"},
        "brochure.indd" + cs3MacFields, {"paginox-desk: socket: cannot be read: "}, 1},
    // folder.indd is a folder, walked like any other.
    InspectionRun{"aFolderWithoutDocumentsSaysSo",
        {"--print", "folder.indd"},
        "", {"paginox-desk: folder.indd: holds no documents"}, 0},
    InspectionRun{"operandsThatDoNotExistAreErrorsAndTheRestStillInspected",
        {"--print", "notes.pdf", "missing.indd", "mistyped-folder", "gone.pdf", "brochure.indd"},
        "brochure.indd" + cs3MacFields,
        {"paginox-desk: notes.pdf: skipped, the name does not end in .indd, .indt, .idml, .idms, "
         ".icml, .inx, .indb or .indl",
         "paginox-desk: missing.indd: cannot be read: No such file or directory",
         "paginox-desk: mistyped-folder: cannot be read: No such file or directory",
         "paginox-desk: gone.pdf: cannot be read: No such file or directory"},
        1},
    InspectionRun{"optionsMayFollowAndSeparateTheOperands",
        {"brochure.indd", "--jobs", "1", "older.indd", "--print"},
        "brochure.indd" + cs3MacFields + "older.indd\tInDesign CSより下位\t\tサブバージョン不明\n",
        {}, 0},
    InspectionRun{"doubleDashEndsTheOptions",
        {"--print", "--", "--jobs.indd"},
        "--jobs.indd" + cs3MacFields, {}, 0},
    InspectionRun{"versionNamesTheProductAndItsVersion",
        {"--version"},
        std::string("Paginox Desk ") + paginox::settings::longVersion + "\n", {}, 0}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

// Help and version go to standard output; the help fits a terminal of 80 columns.
TEST_F(CommandLineTest, helpIsShownInLinesOfAtMostEightyColumns) {
    // The short and the long form run through the same checks, so neither can drift from the
    // other.
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = runProgram({option}, dir_.path());

        EXPECT_EQ(run.out.rfind("Usage: paginox-desk", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        // The length is counted on a QString, in UTF-16 units, because the bytes of a UTF-8 line
        // would count a character outside ASCII more than once.
        for (const std::string& line : linesOf(run.out))
            EXPECT_LE(QString::fromStdString(line).size(), 80) << line;
    }
}

// The long options a text names: "--print" and the like, roff's "\-\-" taken as "--".
std::set<std::string> longOptionsIn(std::string text) {
    // Each pass shortens the text by one backslash, so the loop ends. A page's "\-\-print" becomes
    // "--print" after two passes.
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.replace(at, 2, "-");
    std::set<std::string> options;
    // The first group asks for the start of the text or a character that cannot belong to a word,
    // so the hyphens inside "a--b" do not count as an option. The second group is the option
    // alone: "--jobs=2" gives "--jobs". Being a set, the result ignores how often and in what
    // order options are named.
    const std::regex option("(^|[^A-Za-z0-9-])(--[a-z][a-z-]*)");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    return options;
}

// The manual page says what --help says: a new option in one is missed in the other.
TEST_F(CommandLineTest, manualPageNamesTheOptionsTheHelpNames) {
    // The page is read from the path the build passes in. A page that cannot be opened ends the
    // test here, since an empty text would show up as a misleading difference in options.
    std::ifstream page(PAGINOX_MANUAL_PAGE);
    ASSERT_TRUE(page) << PAGINOX_MANUAL_PAGE;
    const std::string manual{std::istreambuf_iterator<char>(page), {}};

    const std::set<std::string> inHelp = longOptionsIn(runProgram({"--help"}, dir_.path()).out);

    EXPECT_EQ(longOptionsIn(manual), inHelp);
    // Two empty sets would also be equal, so a known option has to be among those found. This
    // catches a pattern that no longer matches the help's layout.
    EXPECT_EQ(inHelp.count("--print"), 1u);
}

struct UsageRun {
    const char* behaviour;
    std::vector<std::string> args;
    // The test adds the program's name in front and the pointer to the help behind, and compares
    // the whole of standard error, so a second message would fail it.
    std::string problem; // the first line of standard error, after "paginox-desk: "
};

class CommandLineUsage : public CommandLineTest, public ::testing::WithParamInterface<UsageRun> {};

TEST_P(CommandLineUsage, namesTheProblemInOneLineAndPointsToTheHelp) {
    const UsageRun& expected = GetParam();
    const ProgramRun run = runProgram(expected.args, dir_.path());

    EXPECT_EQ(run.err, "paginox-desk: " + expected.problem +
                           "\nTry 'paginox-desk --help' for more information.\n");
    EXPECT_EQ(run.out, "");
    // Status 2 sets a wrong command line apart from status 1, which these tests expect when
    // reading or writing fails. No output may have been written by then, even where a row also
    // names a document that could be read.
    EXPECT_EQ(run.status, 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineUsage, ::testing::Values(
    UsageRun{"printWithoutOperands", {"--print"}, "no FILE or FOLDER given"},
    UsageRun{"csvWithOnlyOptions", {"--csv", "--jobs", "2"}, "no FILE or FOLDER given"},
    UsageRun{"readingWithoutAFormat", {"--jobs", "2", "brochure.indd"},
        "one of --print, --json, --csv and --report is needed"},
    UsageRun{"twoFormats", {"--print", "brochure.indd", "--csv"},
        "only one of --print, --json, --csv and --report can be given"},
    UsageRun{"helpWithAnOperand", {"--help", "brochure.indd"}, "--help takes no other arguments"},
    UsageRun{"versionWithAnOption", {"--print", "--version"},
        "--version takes no other arguments"},
    UsageRun{"jobsOfZero", {"--print", "--jobs", "0", "brochure.indd"},
        "invalid number of jobs '0': a whole number from 1 is needed"},
    UsageRun{"jobsThatAreNoNumber", {"--print", "--jobs=two", "brochure.indd"},
        "invalid number of jobs 'two': a whole number from 1 is needed"},
    UsageRun{"jobsWithoutItsValue", {"--print", "brochure.indd", "--jobs"},
        "option '--jobs' needs a value"},
    UsageRun{"jobsTwice", {"--jobs", "1", "--print", "--jobs=2", "x.indd"},
        "option '--jobs' is given twice"},
    UsageRun{"flagWithAValue", {"--print=yes", "brochure.indd"},
        "option '--print' takes no value"},
    UsageRun{"detailsWithPrint", {"--details", "--print", "brochure.indd"},
        "--details goes with --json or --csv, not with --print"},
    UsageRun{"profileWithoutDetails", {"--json", "--profile", "print.json", "brochure.indd"},
        "--profile goes with --details or --report"},
    UsageRun{"profileThatIsNotThere", {"--json", "--details", "--profile", "gone.json", "x.indd"},
        "profile 'gone.json': No such file or directory"},
    // The runs have no window system: touching it would end them otherwise.
    UsageRun{"unknownOption", {"--csvv", "brochure.indd"}, "unrecognized option '--csvv'"},
    UsageRun{"unknownShortOption", {"-x"}, "unrecognized option '-x'"},
    UsageRun{"unknownOptionAfterTheOperands", {"--json", "sub", "--detials"},
        "unrecognized option '--detials'"},
    UsageRun{"unknownOptionWithControlCharacters", {"--print", "--\x1b[2J"},
        "unrecognized option '--\uFFFD[2J'"}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

// A pipe whose reading end is closed: the program's writes to it fail.
class ClosedPipe {
public:
    // The reading end is closed at once, so the pipe has no reader from the start, and the
    // program's first write to it already meets a closed pipe.
    ClosedPipe() {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        ::close(ends[0]);
        writeEnd_ = ends[1];
    }
    ~ClosedPipe() { ::close(writeEnd_); }
    // The destructor closes the descriptor, so a copy would close the same number twice.
    ClosedPipe(const ClosedPipe&) = delete;
    ClosedPipe& operator=(const ClosedPipe&) = delete;

    // Makes the pipe the process's standard output, with the signal a closed pipe raises at
    // signalAction as the program inherits it.
    void becomeStandardOutputOf(QProcess& process, void (*signalAction)(int)) const {
        // The modifier runs in the child process before the program is executed, so neither the
        // redirection nor the signal action touches the test process. The descriptor is captured
        // by value, and the pipe object has to live until the child has started.
        process.setChildProcessModifier([end = writeEnd_, signalAction] {
            ::dup2(end, STDOUT_FILENO);
            // An ignored signal stays ignored across exec, which is how a starter passes SIG_IGN
            // on to the program.
            std::signal(SIGPIPE, signalAction);
        });
    }

private:
    int writeEnd_ = -1;
};

// Names the same document again and again: 500 operands give 500 lines without 500 files.
std::vector<std::string> printOf(int documents) {
    std::vector<std::string> args{"--print"};
    args.insert(args.end(), documents, "brochure.indd");
    return args;
}

struct ClosedPipeRun {
    const char* behaviour;
    // SIG_DFL or SIG_IGN, the two actions that a program can inherit from its starter.
    void (*inheritedSignalAction)(int);
    int documents;
};

class CommandLineClosedPipe : public CommandLineTest,
                              public ::testing::WithParamInterface<ClosedPipeRun> {};

// As grep: the signal of the closed pipe ends the program, which says nothing.
TEST_P(CommandLineClosedPipe, endsTheRunQuietlyBySignal) {
    const ClosedPipeRun& pipeRun = GetParam();
    ClosedPipe pipe;

    const ProgramRun run = runProgram(
        printOf(pipeRun.documents), dir_.path(), withoutWindowSystem(), [&](QProcess& process) {
            pipe.becomeStandardOutputOf(process, pipeRun.inheritedSignalAction);
        });

    // With SIG_IGN inherited, a write to the closed pipe merely fails with EPIPE and raises no
    // signal. The row that ignores it can end with SIGPIPE only if the program itself brings the
    // default action back.
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineClosedPipe, ::testing::Values(
    ClosedPipeRun{"atTheEnd", SIG_DFL, 1},
    // More lines than the output buffer holds: the pipe closes before the end.
    ClosedPipeRun{"beforeTheEnd", SIG_DFL, 500},
    ClosedPipeRun{"withTheSignalIgnoredByTheStarter", SIG_IGN, 500}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

class CommandLineFullDisk : public CommandLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandLineFullDisk, isReportedOnceWithStatusOne) {
    const ProgramRun run =
        runProgram(printOf(GetParam()), dir_.path(), withoutWindowSystem(), [](QProcess& process) {
            // Linux answers each write to this device with ENOSPC, which gives the message of a
            // full disk without filling one. Opening it succeeds, so the failure comes at the
            // writing.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        });

    EXPECT_EQ(run.status, 1);
    // The comparison is with the whole of standard error. With 500 documents the failure occurs
    // while lines are still being written, and it must not be reported again for later ones.
    EXPECT_EQ(run.err, "paginox-desk: cannot write the results: No space left on device\n");
}

// One line is written at the end, 500 before it.
INSTANTIATE_TEST_SUITE_P(Documents, CommandLineFullDisk, ::testing::Values(1, 500));

struct DisplaylessStart {
    const char* behaviour;
    std::vector<std::pair<QString, QString>> environment;
};

class DesktopProgramWithoutDisplay : public CommandLineTest,
                                     public ::testing::WithParamInterface<DisplaylessStart> {};

TEST_P(DesktopProgramWithoutDisplay, saysSoInOneLineAndEndsWithStatusOne) {
    // Starts empty, not from withoutWindowSystem, so the row's pairs are all it holds. A DISPLAY
    // or platform set on the machine that runs the tests is not copied in.
    QProcessEnvironment environment;
    for (const auto& [name, value] : GetParam().environment)
        environment.insert(name, value);

    // Without a format option the operand is for the desktop program, so this run does try to open
    // a display, unlike the runs with --print.
    const ProgramRun run = runProgram({"brochure.indd"}, dir_.path(), environment);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "paginox-desk: no display can be opened for the desktop program; "
                       "--print inspects documents without one\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, DesktopProgramWithoutDisplay, ::testing::Values(
    DisplaylessStart{"xcbWithADisplayThatDoesNotExist",
        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":4711"}}},
    DisplaylessStart{"nothingInTheEnvironment", {{"LC_ALL", "C"}}},
    DisplaylessStart{"platformThatDoesNotExist", {{"QT_QPA_PLATFORM", "no-such-platform"}}}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

// A folder of documents to walk: nested folders, hidden entries, a link back to the folder
// itself, a broken link named like a document, and names that CSV has to quote.
class CommandLineFolderTest : public CommandLineTest {
protected:
    CommandLineFolderTest() {
        namespace fs = std::filesystem;
        const fs::path jobs = dir_.path() / "jobs";
        // "Sub" and "sub" are meant as two folders, which needs a file system that tells case
        // apart. They stand at opposite ends of the expected output, because capitals sort before
        // small letters.
        fs::create_directories(jobs / "Sub");
        fs::create_directories(jobs / "sub");
        fs::create_directories(jobs / ".cache");
        keep(cs3Mac_.writeTo(jobs, "b.indd"));
        keep(cs3Mac_.writeTo(jobs, "a \"q\", x.indd"));
        keep(cs3Mac_.writeTo(jobs, "line\nbreak.indd"));
        keep(template2024_.writeTo(jobs / "Sub", "c.indt"));
        keep(cs3Mac_.writeTo(jobs / "sub", "d.INDD"));
        // This document, the one in .cache and the PDF must not turn up in the output of a walk.
        // Their times are left as they are, since no expectation mentions them.
        cs3Mac_.writeTo(jobs, ".hidden.indd");
        cs3Mac_.writeTo(jobs / ".cache", "e.indd");
        cs3Mac_.writeTo(jobs, "z.pdf");
        // The target is relative to the link's own place, so "." is jobs itself. A walk that
        // followed it would list the documents again below "loop/" or not end.
        fs::create_directory_symlink(".", jobs / "loop");
        // The target does not exist, yet the name ends like a document's, so the walk takes it up
        // and reading it fails. That gives one error and status 1 to the runs over jobs that tests
        // of this fixture make.
        fs::create_symlink("missing", jobs / "broken.indd");
    }

    // Gives the document a fixed time of its last change, 2021-03-04T05:06:07Z.
    static void keep(const std::filesystem::path& path) {
        // The two entries are the access time and the modification time. 1614834367 seconds is the
        // moment given above, which the CSV tests expect as text.
        const timeval times[2] = {{1614834367, 0}, {1614834367, 0}};
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
    }

    // Kept as members so that the CSV test can ask the builders for their size in bytes instead of
    // repeating a number. They are initialised before the constructor's body writes them to disk.
    const DocumentBuilder cs3Mac_ =
        DocumentBuilder::bigEndian(5).buildRecord(scanStart, 0x00, "5.0.4.682");
    const DocumentBuilder template2024_ =
        DocumentBuilder::bigEndian(19, 5).taggedBuild(scanStart * 3, 0x01, "19.5.0.84");
};

// In a FOLDER, --print names each document by its path below the FOLDER, however the FOLDER is
// written; a FILE keeps its name.
TEST_F(CommandLineFolderTest, aFolderIsWalkedInPathOrderAndItsUnreadableDocumentNamed) {
    // The second spelling has a leading "./" and a closing slash. The names below the folder must
    // come out the same, while the error keeps the folder as written: "./jobs/" gives
    // "./jobs/broken.indd".
    for (const std::string folder : {"jobs", "./jobs/"}) {
        const ProgramRun run = runProgram({"--print", folder, "jobs/b.indd"}, dir_.path());

        // The order is by byte: "Sub" comes before "a", and "sub" after "line". b.indd appears
        // twice, first from the walk and then as an operand of its own, and the repeat is not
        // dropped.
        EXPECT_EQ(run.out, "Sub/c.indt\tAdobe InDesign 2024\tWindows Edition\t19.5.0.84\n"
                           "a \"q\", x.indd" +
                               cs3MacFields + "b.indd" + cs3MacFields + "line\uFFFDbreak.indd" +
                               cs3MacFields + "sub/d.INDD" + cs3MacFields + "b.indd" +
                               cs3MacFields);
        EXPECT_EQ(run.err.rfind(
                      "paginox-desk: " + (std::filesystem::path(folder) / "broken.indd").string() +
                          ": cannot be read: ",
                      0),
                  0u)
            << run.err;
        EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.status, 1);
    }
}

TEST_F(CommandLineFolderTest, csvQuotesItsFieldsAndCarriesFactsSizeAndTime) {
    // jobs/Sub is named on its own and lies inside jobs as well, so c.indt is listed twice, once
    // for each operand.
    const ProgramRun run = runProgram({"--csv", "jobs/Sub", "jobs"}, dir_.path());

    const std::string cs3 = ",Adobe InDesign CS3,Macintosh Edition,5.0.4.682,5,0,macintosh," +
                            std::to_string(cs3Mac_.bytes().size()) +
                            ",2021-03-04T05:06:07Z,true,document\r\n";
    const std::string template2024 =
        ",Adobe InDesign 2024,Windows Edition,19.5.0.84,19,5,windows," +
        std::to_string(template2024_.bytes().size()) + ",2021-03-04T05:06:07Z,true,template\r\n";
    // The output starts with a UTF-8 byte order mark and its rows end in CR LF. A field with a
    // quote, comma or line feed is wrapped in quotes and its own quotes are doubled: a "q", x.indd
    // becomes "a ""q"", x.indd". The line feed in a name is kept here, where --print shows a
    // replacement character.
    EXPECT_EQ(run.out, "\xEF\xBB\xBFpath,name,release,edition,build,major,minor,platform,size,"
                       "modified,complete,kind\r\n"
                       "jobs/Sub/c.indt,c.indt" +
                           template2024 + "jobs/Sub/c.indt,c.indt" + template2024 +
                           "\"jobs/a \"\"q\"\", x.indd\",\"a \"\"q\"\", x.indd\"" + cs3 +
                           "jobs/b.indd,b.indd" + cs3 +
                           "\"jobs/line\nbreak.indd\",\"line\nbreak.indd\"" + cs3 +
                           "jobs/sub/d.INDD,d.INDD" + cs3);
    EXPECT_EQ(run.status, 1);
}

class CommandLineJobs : public CommandLineFolderTest,
                        public ::testing::WithParamInterface<const char*> {
protected:
    CommandLineJobs() {
        // Large documents read to their end among small ones, so that with several jobs the
        // documents are done out of their order.
        const std::filesystem::path many = dir_.path() / "many";
        std::filesystem::create_directory(many);
        for (int i = 0; i < 48; ++i) {
            // Of the 48 documents, the eight whose number divides by 6 have 4 MiB and the others
            // 60 KiB.
            const std::size_t size = i % 6 == 0 ? 4 * 1024 * 1024 : 60 * 1024;
            DocumentBuilder::littleEndian(std::uint8_t(10 + i % 12))
                .resize(size)
                .taggedBuild(size - 20, std::uint8_t(i % 2),
                             std::to_string(10 + i % 12) + ".0.0." + std::to_string(i))
                .writeTo(many, "document " + std::to_string(100 + i) + ".indd");
        }
    }
};

TEST_P(CommandLineJobs, severalJobsGiveTheOutputOfOne) {
    const std::vector<std::string> operands = {"many", "brochure.indd", "jobs", "older.indd"};
    // Puts the format first, then the jobs option, then the same operands, so the runs compared
    // differ in nothing but the number of jobs.
    auto withJobs = [&](std::vector<std::string> options) {
        options.insert(options.begin(), GetParam());
        options.insert(options.end(), operands.begin(), operands.end());
        return runProgram(options, dir_.path());
    };
    // The run with one job is the reference, so its own order is checked first. Otherwise several
    // jobs could agree with an output that was wrong already.
    const ProgramRun one = withJobs({"--jobs", "1"});
    const auto first = one.out.find("document 100.indd");
    const auto last = one.out.find("document 147.indd");
    // npos is the largest value, so a missing last document has to be ruled out before the
    // comparisons. A missing first one fails the next line by itself.
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
    EXPECT_LT(last, one.out.find("brochure.indd"));
    // The broken link in jobs gives the 1. It also puts a message on standard error, so the
    // comparison of errors below has something to compare.
    EXPECT_EQ(one.status, 1);
    // The last run passes no --jobs at all, so the program's default number is held to the same
    // output.
    for (const ProgramRun& several :
         {withJobs({"--jobs", "4"}), withJobs({"--jobs=3"}), withJobs({})}) {
        EXPECT_EQ(several.out, one.out);
        EXPECT_EQ(several.err, one.err);
        EXPECT_EQ(several.status, one.status);
    }
}

// The name generator skips the two hyphens, because GoogleTest does not allow them in a test's
// name: "--print" becomes "print".
INSTANTIATE_TEST_SUITE_P(Formats, CommandLineJobs, ::testing::Values("--print", "--json", "--csv"),
                         [](const auto& info) { return std::string(info.param + 2); });

// A pseudo-terminal to stand for the user's terminal: what the program writes to its end is read
// here, as a terminal would show it.
class PseudoTerminal {
public:
    PseudoTerminal() {
        // Opens both ends in this process. The master is marked to close on exec, so the program
        // receives the terminal end and not the end that is read here.
        if (::openpty(&master_, &terminalEnd_, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("no pseudo-terminal");
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    }
    // The order matters. Closing the terminal end first lets a waiting read come to its end, the
    // join then waits for the thread, and the master is closed last because the thread reads from
    // it. After text() the thread is no longer joinable and the join is skipped.
    ~PseudoTerminal() {
        closeTerminalEnd();
        if (reader_.joinable())
            reader_.join();
        ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void becomeStandardErrorOf(QProcess& process) const {
        // Runs in the child before the program is executed. The terminal end must still be open at
        // that time, so readWhileTheProgramRuns may not be called earlier.
        process.setChildProcessModifier([end = terminalEnd_] { ::dup2(end, STDERR_FILENO); });
    }

    // Once the program has started: reads all it writes, until it has ended, so that it never
    // waits for a full terminal.
    void readWhileTheProgramRuns() {
        // As long as this process holds the terminal end too, the reading would not end with the
        // program. It can be closed now because the child has its own copy.
        closeTerminalEnd();
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                // A positive count is text, and an interrupted read is tried again. Any other
                // result ends the loop: when the last terminal end closes, Linux reports an error
                // (EIO) here and not an end of file.
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    text_.append(buffer, std::size_t(n));
                else if (n == 0 || errno != EINTR)
                    break; // the last end of the terminal was closed
            }
        });
    }

    // All the program wrote, once it has ended.
    std::string text() {
        // The thread alone writes text_ while it runs, so joining it first makes the text complete
        // and free to read. A second call would join a finished thread again, which throws, so
        // this may be called once.
        reader_.join();
        return text_;
    }

private:
    void closeTerminalEnd() {
        // The descriptor is set to -1 after closing, so the destructor's second call does nothing
        // and cannot close a number that has been given out again.
        if (terminalEnd_ >= 0)
            ::close(terminalEnd_);
        terminalEnd_ = -1;
    }

    int master_ = -1;
    int terminalEnd_ = -1;
    std::thread reader_;
    std::string text_;
};

// What a terminal shows after the text: carriage returns go back to the line's start, where the
// following characters overwrite it.
struct Screen {
    // There is one empty line from the start, and a line feed adds the next. No output thus gives
    // {""}, and a message with its line feed gives the message and an empty line after it, as the
    // rows below expect.
    std::vector<std::string> lines{""};
    std::vector<std::string> drawn; // each text written from a line's start, spaces left out

    // Takes the text character by character. For "\r1 / 2\r" followed by five spaces and "\r",
    // drawn receives "1 / 2", the spaces overwrite it, and the line ends up empty.
    explicit Screen(const std::string& text) {
        std::size_t column = 0;
        std::string run;
        const auto endRun = [&] {
            // A run of nothing but spaces is the wiping of a line, not something drawn, so it is
            // dropped.
            if (run.find_first_not_of(' ') != std::string::npos)
                drawn.push_back(run);
            run.clear();
        };
        for (const char c : text) {
            if (c == '\r' || c == '\n') {
                endRun();
                column = 0;
                if (c == '\n')
                    lines.emplace_back();
                continue;
            }
            std::string& line = lines.back();
            // The line grows when the column is at its end; after a carriage return the column is
            // back at 0 and old characters are replaced one by one: "abc\rX" shows "Xbc".
            if (line.size() <= column)
                line.resize(column + 1, ' ');
            line[column++] = c;
            run += c;
        }
        endRun();
        // In a line of spaces find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased. A line that was drawn and wiped therefore compares equal to "".
        for (std::string& line : lines)
            line.erase(line.find_last_not_of(' ') + 1);
    }
};

// The cases lie on both sides of where a comma first appears, 999 and 1,000, and reach a number
// with two commas.
TEST(ProgressLine, countsSetTheirThousandsApart) {
    for (const auto& [count, text] : std::vector<std::pair<std::size_t, std::string>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {10000, "10,000"}, {1234567, "1,234,567"}})
        EXPECT_EQ(paginox::countText(count), text);
}

TEST(ProgressLine, isRedrawnAtMostTenTimesASecondAndClearedAtTheEnd) {
    using namespace std::chrono_literals;
    std::ostringstream terminal;
    const auto start = std::chrono::steady_clock::time_point();
    // The line reads the time through the callback, so the test moves the clock by hand and does
    // not wait or depend on the machine's speed.
    auto now = start;
    {
        paginox::ProgressLine line(terminal, 10000, [&] { return now; });
        // The counts at 50 and 99 ms come too soon after the one at 0 and are dropped. The one at
        // 100 ms is drawn, the one at 199 is 99 ms later and dropped, and the one at 200 is drawn
        // again: an interval of exactly 100 ms is enough.
        for (const auto& [read, at] : std::vector<std::pair<int, std::chrono::milliseconds>>{
                 {1, 0ms}, {2, 50ms}, {3, 99ms}, {1234, 100ms}, {1235, 199ms}, {1236, 200ms}}) {
            now = start + at;
            line.show(std::size_t(read));
        }
        // A message takes the line's place; the line comes back when its time has come.
        line.clear();
        // The last drawing was at 200 ms, and clearing does not start a new interval or end the
        // old one: 299 ms is still too early and 300 ms is not.
        now = start + 299ms;
        line.show(1237);
        now = start + 300ms;
        line.show(1238);
    }
    // Fourteen spaces cover "1,236 / 10,000", and "1,238 / 10,000" is as long. The second clearing
    // in the expected text comes from the line's destructor at the end of the block above.
    const std::string cleared = "\r" + std::string(14, ' ') + "\r";
    EXPECT_EQ(terminal.str(), "\r1 / 10,000\r1,234 / 10,000\r1,236 / 10,000" + cleared +
                                  "\r1,238 / 10,000" + cleared);
}

struct TerminalRun {
    const char* behaviour;
    std::vector<std::string> args;
    std::vector<std::string> screen; // the terminal's lines at the end
    // False for a single document, where no count is expected to appear.
    bool counted;                    // whether a progress line was drawn
};

class CommandLineProgress : public CommandLineTest,
                            public ::testing::WithParamInterface<TerminalRun> {
protected:
    CommandLineProgress() {
        const std::filesystem::path folder = dir_.path() / "thousand";
        std::filesystem::create_directory(folder);
        // With 1,001 documents the total itself needs a thousands comma, and reading them can take
        // long enough for more than the first count to be drawn.
        for (int i = 0; i < 1001; ++i)
            DocumentBuilder::littleEndian(2).writeTo(folder, std::to_string(i) + ".indd");
    }
};

// With standard error on a terminal, a line there counts the documents read and is gone at the
// end; messages stand on lines of their own, and standard output is as without the terminal.
TEST_P(CommandLineProgress, showsTheCountOnlyWhileDocumentsAreRead) {
    const TerminalRun& expected = GetParam();
    PseudoTerminal terminal;

    // The first callback connects the terminal before the start, and the second begins to read
    // once the program runs. A terminal holds a limited amount of unread text, so without the
    // reading the program could stop in a write.
    const ProgramRun run = runProgram(
        expected.args, dir_.path(), withoutWindowSystem(),
        [&](QProcess& process) { terminal.becomeStandardErrorOf(process); },
        [&] { terminal.readWhileTheProgramRuns(); });
    // text() waits for the reading thread, so the screen is built from the complete output.
    const Screen screen(terminal.text());

    EXPECT_EQ(screen.lines, expected.screen);
    // In the row with a missing file two of the three operands are left to read, hence the total
    // of 2. The row with one document counts nothing, so there the total serves to show that no "1
    // / 2" was drawn.
    const std::string total = expected.args[1] == "thousand" ? "1,001" : "2";
    // The first document is always shown; later counts only when their time has come.
    EXPECT_EQ(std::count(screen.drawn.begin(), screen.drawn.end(), "1 / " + total),
              expected.counted ? 1 : 0);
    for (const std::string& drawn : screen.drawn) {
        // Whatever is not a message has to be a count with the right total. How many counts there
        // are depends on the machine's speed, so their number is not checked.
        if (drawn.rfind("paginox-desk: ", 0) != 0) {
            EXPECT_TRUE(std::regex_match(drawn, std::regex("[0-9,]+ / " + total))) << drawn;
        }
    }
    // The same arguments with standard error not on a terminal: the progress line may change
    // neither standard output nor the status.
    const ProgramRun withoutTerminal = runProgram(expected.args, dir_.path());
    EXPECT_EQ(run.out, withoutTerminal.out);
    EXPECT_EQ(run.status, withoutTerminal.status);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineProgress, ::testing::Values(
    TerminalRun{"manyDocuments", {"--csv", "thousand"}, {""}, true},
    TerminalRun{"oneDocument", {"--print", "brochure.indd"}, {""}, false},
    TerminalRun{"aMessageBeforeTheDocuments",
        {"--print", "missing.indd", "brochure.indd", "older.indd"},
        {"paginox-desk: missing.indd: cannot be read: No such file or directory", ""}, true}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

// The four real documents in the folder "real" of the run's directory, with a Links folder
// beside them that holds one of their linked files, one of them cut short twice as a broken
// transfer leaves it, and a font configuration without fonts, so that every font is missing
// whatever this machine has.
class CommandLineDetailsTest : public CommandLineFolderTest {
protected:
    CommandLineDetailsTest() {
        namespace fs = std::filesystem;
        const fs::path real = dir_.path() / "real";
        fs::create_directories(real / "Links");
        for (const char* name : {"cc2018-test_1_page.indd", "cc2018-test_multi_page.indd",
                                 "cc2018-test_no_preview.indd", "cs6-windows.indd"}) {
            // The copies get the fixed time, which the expected CSV rows contain. Working on
            // copies also leaves the source documents untouched and lets a Links folder stand
            // beside them.
            fs::copy_file(fs::path(PAGINOX_REAL_DOCUMENTS) / name, real / name);
            keep(real / name);
        }
        // The name is that of a link in the one-page document, so that link is found here while
        // its other links stay missing. The content is no picture, and it has no XMP to compare
        // with.
        std::ofstream(real / "Links" / "IMG_6453.JPG") << "picture";
        std::ifstream whole(real / "cs6-windows.indd", std::ios::binary);
        // The document is read whole, so that its beginnings can be written out as separate files.
        // The first cut, at 102,400 bytes, lies well before the end of the file pages.
        std::string bytes(std::istreambuf_iterator<char>(whole), {});
        // Its file pages end at 860,160 bytes, its last object at 880,640.
        std::ofstream(dir_.path() / "cut.indd", std::ios::binary) << bytes.substr(0, 100 * 1024);
        // 870,000 bytes lies between the two ends named above: the file pages are whole, and the
        // last object is not.
        std::ofstream(dir_.path() / "cut-object.indd", std::ios::binary) << bytes.substr(0, 870000);
        std::ofstream(dir_.path() / "fonts.conf") << "<fontconfig></fontconfig>\n";
        // An absolute path, so it holds whatever directory the program or the font library looks
        // from.
        environment_.insert("FONTCONFIG_FILE",
                            QString::fromStdString((dir_.path() / "fonts.conf").string()));
    }

    // For runs whose output tells which fonts are installed. With the machine's own configuration
    // the counts of missing fonts would differ from one machine to the next.
    ProgramRun runWithoutFonts(const std::vector<std::string>& args) const {
        return runProgram(args, dir_.path(), environment_);
    }

    QProcessEnvironment environment_ = withoutWindowSystem();
};

// Text that does not parse fails an expectation and yields an empty object, so the caller goes on
// and its own comparisons fail as well. White space around the object is allowed, which lets a
// whole output of one line be passed with its line feed.
QJsonObject jsonObjectOf(const std::string& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    EXPECT_TRUE(document.isObject()) << line;
    return document.object();
}

QJsonArray jsonArray(std::initializer_list<QJsonObject> objects) {
    QJsonArray array;
    for (const QJsonObject& object : objects)
        array.append(object);
    return array;
}

struct RealDetails {
    const char* name;
    const char* creatorTool;
    const char* created;
    const char* modified;
    const char* opensIn;
    QJsonArray builds;
    // The number of events in the XMP history; the first event alone is compared in full.
    int historyEvents;
    QJsonObject firstEvent;
    // The number of faces listed. It also serves as the number of faces in the one family and, as
    // none is installed, as the number missing.
    int fonts;
    QJsonObject firstFont;
    QJsonArray links;
    QJsonArray previews;
};

QJsonObject savedBuild(const char* build, const char* release, bool windows) {
    // The platform follows from the edition, so one flag sets both and they cannot contradict each
    // other in an expectation.
    return {{"build", build},
            {"release", release},
            {"edition", windows ? "Windows Edition" : "Macintosh Edition"},
            {"platform", windows ? "windows" : "macintosh"}};
}

QJsonObject minionFont(const char* name, const char* face) {
    // The file name is built from the PostScript name, so "MinionPro-Regular" gives
    // "MinionPro-Regular.otf". installed is false because the run's font configuration names no
    // fonts, and the null for atSender stands for something not known, unlike false.
    return {{"name", name},          {"family", "Minion Pro"},         {"face", face},
            {"type", "OpenTypeCFF"}, {"file", QString(name) + ".otf"}, {"installed", false},
            {"packaged", false},     {"atSender", QJsonValue()}};
}

// Nothing tells whether these links' files changed since they were placed: the one found holds
// no XMP.
QJsonObject link(const QString& url, const QJsonValue& found, const QStringList& lookedIn) {
    // found is the path of the file, or null where none of the places in lookedIn had it. lookedIn
    // lists the places in the order they were tried, so its order is part of the comparison.
    return {{"url", url},
            {"found", found},
            {"lookedIn", QJsonArray::fromStringList(lookedIn)},
            {"changed", QJsonValue()},
            {"embedded", false}};
}

// The links with the places in the run's folder ("real/...") as the whole paths they are written
// as, whatever path the document was named by.
QJsonArray inFolder(const QJsonArray& links, const std::filesystem::path& folder) {
    // Changes strings that begin with "real/" and returns everything else as it came: the null of
    // a link not found, and absolute places such as those below /Users. "real/Links/IMG_6453.JPG"
    // becomes the run's folder followed by that path.
    const auto whole = [&](const QJsonValue& path) {
        return path.isString() && path.toString().startsWith("real/")
                   ? QJsonValue(
                         QString::fromStdString((folder / path.toString().toStdString()).string()))
                   : path;
    };
    QJsonArray written;
    for (const QJsonValue& value : links) {
        // toObject gives a copy, so the shared expectations stay as they are, and the changed copy
        // goes into the new array.
        QJsonObject link = value.toObject();
        link["found"] = whole(link["found"]);
        QJsonArray places;
        for (const QJsonValue& place : link["lookedIn"].toArray())
            places.append(whole(place));
        link["lookedIn"] = places;
        written.append(link);
    }
    return written;
}

// The size of the JPEG itself: the XMP of each real document declares a square one.
QJsonObject preview(int page, int width, int height) {
    return {{"page", page}, {"format", "JPEG"}, {"width", width}, {"height", height}};
}

const QString nuxeoFiles = "file://forrester.cloud.nuxeo.com/nuxeo/nxfile/default/";

// The two Windows documents were saved from one another: they start and link alike.
const QJsonObject createdOnWindows = {{"action", "created"},
                                      {"when", "2018-03-22T14:20:45-07:00"},
                                      {"agent", "Adobe InDesign CC 13.0 (Windows)"}};
// "file:content" names no folder beside the document.
const QJsonArray nuxeoLinks = jsonArray(
    {link(nuxeoFiles + "c8a84da0-010e-489a-b12e-a097aecf08a7/file:content/Cosmos07.jpg",
          QJsonValue(), {"real/Links/Cosmos07.jpg", "real/Cosmos07.jpg"}),
     link(nuxeoFiles + "62fe520d-3d01-4cbe-9b20-53b3dcefceea/file:content/"
                       "nature-person-woman-27765.jpg",
          QJsonValue(),
          {"real/Links/nature-person-woman-27765.jpg", "real/nature-person-woman-27765.jpg"})});

// In the order of their paths.
const RealDetails realDetails[] = {
    {"cc2018-test_1_page.indd",
     "Adobe InDesign CC 13.0 (Macintosh)",
     "2018-03-22T17:28:10-05:00",
     "2018-03-23T12:43:55-05:00",
     "Adobe InDesign CC 2018",
     jsonArray({savedBuild("13.0.9.1", "Adobe InDesign CC 2018", false)}),
     5,
     {{"action", "created"},
      {"when", "2018-03-22T17:28:10-05:00"},
      {"agent", "Adobe InDesign CC 13.0 (Macintosh)"}},
     10,
     minionFont("MinionPro-BoldCn", "Bold Cond"),
     jsonArray({link("file:///Users/lmcintyre/Documents/IMG_6453.JPG", "real/Links/IMG_6453.JPG",
                     {"/Users/lmcintyre/Documents/IMG_6453.JPG", "real/Links/IMG_6453.JPG"}),
                link("file:///forrester.cloud.nuxeo.com/nuxeo/nxfile/default/"
                     "723b6895-a180-44f4-8101-fab0233ca374/file:content/NatGeo17.psd",
                     QJsonValue(),
                     {"/forrester.cloud.nuxeo.com/nuxeo/nxfile/default/"
                      "723b6895-a180-44f4-8101-fab0233ca374/file:content/NatGeo17.psd",
                      "real/Links/NatGeo17.psd", "real/NatGeo17.psd"})}),
     jsonArray({preview(1, 395, 512)})},
    {"cc2018-test_multi_page.indd", "Adobe InDesign CC 13.0 (Windows)", "2018-03-22T14:20:45-07:00",
     "2018-03-22T15:35:06-07:00", "Adobe InDesign CC 2018",
     jsonArray({savedBuild("13.0.1.207", "Adobe InDesign CC 2018", true)}), 6, createdOnWindows, 1,
     minionFont("MinionPro-Regular", "Regular"), nuxeoLinks,
     jsonArray({preview(1, 724, 1024), preview(2, 724, 1024)})},
    {"cc2018-test_no_preview.indd", "Adobe InDesign CC 13.0 (Windows)", "2018-03-22T14:20:45-07:00",
     "2018-03-23T13:29:55-07:00", "Adobe InDesign CC 2018",
     jsonArray({savedBuild("13.0.1.207", "Adobe InDesign CC 2018", true)}), 8, createdOnWindows, 1,
     minionFont("MinionPro-Regular", "Regular"), nuxeoLinks, QJsonArray()},
    {"cs6-windows.indd",
     "Adobe InDesign CS6 (Windows)",
     "2013-08-13T15:35:42-04:00",
     "2013-08-13T15:36:05-04:00",
     "Adobe InDesign CS6",
     jsonArray({savedBuild("8.0.0.370", "Adobe InDesign CS6", true)}),
     3,
     {{"action", "created"},
      {"when", "2013-08-13T15:35:42-04:00"},
      {"agent", "Adobe InDesign CS6 (Windows)"}},
     10,
     minionFont("MinionPro-BoldCn", "Bold Cond"),
     QJsonArray(),
     jsonArray({preview(1, 198, 256)})},
};

// In alphabetical order, as QJsonObject::keys() returns them. The lists are compared whole, so a
// key that is added to or dropped from the output fails the tests that use this.
const QStringList detailsKeys = {
    "builds",  "completeness", "created",   "creatorTool", "error",    "fontFamilies",
    "fonts",   "history",      "links",     "listedOnly",  "modified", "olderReleases",
    "opensIn", "pages",        "preflight", "previews",    "twin"};

TEST_F(CommandLineDetailsTest, jsonDetailsOfRealDocumentsHoldWhatTheirXmpAndBuildRecordsSay) {
    const ProgramRun run = runWithoutFonts({"--json", "--details", "real"});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    // Fatal, because the loop takes the expectations by the same index. It relies on the output
    // being in path order, as realDetails is.
    ASSERT_EQ(lines.size(), std::size(realDetails));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RealDetails& expected = realDetails[i];
        SCOPED_TRACE(expected.name);
        const QJsonObject object = jsonObjectOf(lines[i]);
        EXPECT_EQ(object["name"], QString(expected.name));
        EXPECT_EQ(object["complete"], true);
        const QJsonObject details = object["details"].toObject();
        EXPECT_EQ(details.keys(), detailsKeys);
        EXPECT_EQ(details["creatorTool"], QString(expected.creatorTool));
        EXPECT_EQ(details["created"], QString(expected.created));
        EXPECT_EQ(details["modified"], QString(expected.modified));
        EXPECT_EQ(details["opensIn"], QString(expected.opensIn));
        // The same for all four documents, whose releases are CS6 and CC 2018: both have an IDML
        // export that opens in earlier releases.
        EXPECT_EQ(details["olderReleases"],
                  (QJsonObject{{"export", "IDML"},
                               {"opensIn", "Adobe InDesign CS4"},
                               {"advice", "Ask the sender for an IDML export: it opens in "
                                          "Adobe InDesign CS4 and later releases."}}));
        EXPECT_EQ(details["completeness"], "complete");
        // QJsonValue() is null, which differs from the undefined value of an absent key, so the
        // key has to be written even when there is no error.
        EXPECT_EQ(details["error"], QJsonValue());
        EXPECT_EQ(details["builds"], expected.builds);
        const QJsonArray history = details["history"].toArray();
        EXPECT_EQ(history.size(), expected.historyEvents);
        EXPECT_EQ(history.first(), expected.firstEvent);
        const QJsonArray fonts = details["fonts"].toArray();
        EXPECT_EQ(fonts.size(), expected.fonts);
        EXPECT_EQ(fonts.first(), expected.firstFont);
        // Every face listed is of one family, which this machine has none of.
        const QJsonArray families = details["fontFamilies"].toArray();
        // Fatal, since families[0] is read below. The faces in it are as many as the fonts listed,
        // so no face is lost in the grouping.
        ASSERT_EQ(families.size(), 1);
        EXPECT_EQ(families[0]["family"], "Minion Pro");
        EXPECT_EQ(families[0]["faces"].toArray().size(), expected.fonts);
        EXPECT_EQ(families[0]["here"], "missing");
        EXPECT_EQ(families[0]["atSender"], QJsonValue());
        EXPECT_EQ(details["listedOnly"], QJsonArray());
        // The temporary directory may be reached through a symbolic link. canonical resolves it,
        // so the expected places match the resolved paths in the output.
        EXPECT_EQ(details["links"],
                  inFolder(expected.links, std::filesystem::canonical(dir_.path())));
        EXPECT_EQ(details["previews"], expected.previews);
    }
}

TEST_F(CommandLineDetailsTest, csvDetailsOfRealDocumentsCountTheirFontsLinksAndPreviews) {
    const ProgramRun run = runWithoutFonts({"--csv", "--details", "real"});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The columns from modified to kind, equal in the four rows: the time that keep set, complete
    // and the kind. It closes with the comma before creator_tool.
    const std::string kept = ",2021-03-04T05:06:07Z,true,document,";
    // Without their IDML export beside them, the documents' XMP tells no effective
    // resolution, page or bleed.
    const std::string unknown = "0,0,resolution pictureColour bleed pageSizes,,";
    EXPECT_EQ(
        run.out,
        "\xEF\xBB\xBFpath,name,release,edition,build,major,minor,platform,size,modified,"
        "complete,kind,creator_tool,xmp_created,xmp_modified,opens_in,older_releases,fonts,"
        "fonts_missing,fonts_packaged,font_families,font_families_missing,links,links_missing,"
        "links_changed,previews,first_build,pages,"
        "preflight_errors,preflight_warnings,preflight_unknown,twin,twin_save\r\n"
        "real/cc2018-test_1_page.indd,cc2018-test_1_page.indd,Adobe InDesign CC 2018,"
        "Macintosh Edition,13.0.9.1,13,0,macintosh,1818624" +
            kept +
            "Adobe InDesign CC 13.0 (Macintosh),2018-03-22T17:28:10-05:00,"
            "2018-03-23T12:43:55-05:00,Adobe InDesign CC 2018,IDML,10,10,0,1,1,2,1,0,1,13.0.9.1,," +
            unknown +
            "\r\n"
            "real/cc2018-test_multi_page.indd,cc2018-test_multi_page.indd,"
            "Adobe InDesign CC 2018,Windows Edition,13.0.1.207,13,0,windows,1556480" +
            kept +
            "Adobe InDesign CC 13.0 (Windows),2018-03-22T14:20:45-07:00,"
            "2018-03-22T15:35:06-07:00,Adobe InDesign CC 2018,IDML,1,1,0,1,1,2,2,0,2,13.0.1.207,," +
            unknown +
            "\r\n"
            "real/cc2018-test_no_preview.indd,cc2018-test_no_preview.indd,"
            "Adobe InDesign CC 2018,Windows Edition,13.0.1.207,13,0,windows,1449984" +
            kept +
            "Adobe InDesign CC 13.0 (Windows),2018-03-22T14:20:45-07:00,"
            "2018-03-23T13:29:55-07:00,Adobe InDesign CC 2018,IDML,1,1,0,1,1,2,2,0,0,13.0.1.207,," +
            unknown +
            "\r\n"
            "real/cs6-windows.indd,cs6-windows.indd,Adobe InDesign CS6,Windows Edition,"
            "8.0.0.370,8,0,windows,880640" +
            kept +
            "Adobe InDesign CS6 (Windows),2013-08-13T15:35:42-04:00,"
            "2013-08-13T15:36:05-04:00,Adobe InDesign CS6,IDML,10,10,0,1,1,0,0,0,1,8.0.0.370,," +
            unknown + "\r\n");
}

// The print profile's verdict, on a real IDML package: its one picture is an RGB JPEG at 84 ppi
// effective (Spreads/Spread_ud6.xml), the document has no bleed (Resources/Preferences.xml).
class CommandLineProfileTest : public CommandLineTest {
protected:
    // Returns the preflight object of one run. An empty profile leaves the option out, so the
    // program's built-in limits apply; any other text is written to print.json and passed by name.
    QJsonObject preflightWith(const std::string& profile) {
        std::vector<std::string> args = {"--json", "--details"};
        if (!profile.empty()) {
            // The stream is a temporary that ends with the statement, so the file is flushed and
            // closed before the program reads it. A second call in the same test replaces the
            // content.
            std::ofstream(dir_.path() / "print.json") << profile;
            args.insert(args.end(), {"--profile", "print.json"});
        }
        args.push_back(PAGINOX_REAL_INTERCHANGE "/cc2014-article-1photo.idml");
        const ProgramRun run = runProgram(args, dir_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        return jsonObjectOf(run.out)["details"].toObject()["preflight"].toObject();
    }
};

TEST_F(CommandLineProfileTest, aProfileFileChangesTheVerdictOnTheSameFacts) {
    // The baseline comes from the same document as the run with a profile below, so a difference
    // in the verdict can come from the profile alone.
    const QJsonObject byDefault = preflightWith("");
    EXPECT_EQ(byDefault["errors"], 1);
    EXPECT_EQ(byDefault["warnings"], 2);
    EXPECT_EQ(byDefault["unknown"], QJsonArray());
    // The first finding is the error: 84 ppi lies under the limit of 150. The two warnings are
    // counted above and not compared in detail.
    EXPECT_EQ(byDefault["findings"].toArray().first(), (QJsonObject{{"check", "resolution"},
                                                                    {"severity", "error"},
                                                                    {"page", "1"},
                                                                    {"item", "default.jpg"},
                                                                    {"value", 84},
                                                                    {"limit", 150}}));
    EXPECT_EQ(byDefault["pictures"],
              (QJsonArray{QJsonObject{{"item", "default.jpg"},
                                      {"page", "1"},
                                      {"pasteboard", false},
                                      {"kind", "JPEG"},
                                      {"link", "file:/Users/stan/Dropbox/Projets/Slashdev/"
                                               "SimpleIDML/repos/git/simpleidml/tests/"
                                               "regressiontests/IDML/media/default.jpg"},
                                      {"effectivePpi", 84},
                                      {"actualPpi", 72},
                                      {"space", "RGB"}}}));
    EXPECT_EQ(byDefault["pages"],
              (QJsonArray{QJsonObject{{"page", "1"}, {"width", 200}, {"height", 268}}}));
    EXPECT_EQ(byDefault["source"], "file");

    // Each setting removes one cause. 84 ppi is above both 80 and 72, the check for RGB is off,
    // and a minimum bleed of 0 is met by a document without bleed.
    const QJsonObject lenient =
        preflightWith("{\"minPpi\": 80, \"errorPpi\": 72,\n \"rgb\": \"off\", \"minBleedMm\": 0}");
    EXPECT_EQ(lenient["errors"], 0);
    EXPECT_EQ(lenient["warnings"], 0);
    EXPECT_EQ(lenient["findings"], QJsonArray());
}

struct ProfileRun {
    const char* behaviour;
    std::string profile;
    std::string problem; // after "paginox-desk: profile 'print.json', "
};

class CommandLineProfileError : public CommandLineTest,
                                public ::testing::WithParamInterface<ProfileRun> {};

TEST_P(CommandLineProfileError, isAUsageErrorNamingTheLine) {
    // The document named in the command can be read, so the failure is due to the profile, and the
    // empty output shows that the profile is checked before any row is written.
    std::ofstream(dir_.path() / "print.json") << GetParam().profile;
    const ProgramRun run =
        runProgram({"--csv", "--details", "--profile", "print.json", "brochure.indd"}, dir_.path());
    EXPECT_EQ(run.err, "paginox-desk: profile 'print.json', " + GetParam().problem +
                           "\nTry 'paginox-desk --help' for more information.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Profiles, CommandLineProfileError, ::testing::Values(
    ProfileRun{"unknownKey", "{\n  \"minPpi\": 150,\n  \"maxSpots\": 3\n}\n",
        "line 3: unknown setting \"maxSpots\""},
    ProfileRun{"wordForANumber", "{\"errorPpi\": \"high\"}", "line 1: \"errorPpi\" must be a number"},
    ProfileRun{"negativeResolution", "{\n\"minPpi\": -300}",
        "line 2: \"minPpi\" must be a number from 0 to 100000"},
    ProfileRun{"partOfAnInk", "{\"maxSpotInks\": 2.5}",
        "line 1: \"maxSpotInks\" must be a whole number from 0 to 1000"},
    ProfileRun{"unknownSeverity", "{\"rgb\": \"warning\",\n\"mixedPageSizes\": \"never\"}",
        "line 2: \"mixedPageSizes\" must be \"error\", \"warning\" or \"off\""},
    ProfileRun{"earliestOfTwo", "{\n\"rgb\": 1,\n\"bleed\": 3}", "line 2: \"rgb\" must be \"error\", \"warning\" or \"off\""},
    ProfileRun{"brokenJson", "{\n\"minPpi\": 300\n\"rgb\": \"off\"}", "line 3: unterminated object"},
    ProfileRun{"noObject", "[300]", "line 1: a JSON object is needed, such as {\"minPpi\": 300}"}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

struct CutShortRun {
    const char* behaviour;
    std::vector<std::string> args;
    bool complete;
    // The details' completeness and error; nullptr when the run has no details.
    const char* completeness;
    // Compared as a JSON string with the details' error. It says why the XMP is absent, while
    // completeness says where the file ends.
    const char* error;
};

class CommandLineCutShort : public CommandLineDetailsTest,
                            public ::testing::WithParamInterface<CutShortRun> {};

// A document cut short keeps its release and build, and says that it is cut.
TEST_P(CommandLineCutShort, saysSoAndStillGivesItsReleaseAndBuild) {
    const CutShortRun& expected = GetParam();
    const ProgramRun run = runWithoutFonts(expected.args);

    // Status 0: a document cut short is a finding about the document, not a failure to read the
    // file.
    EXPECT_EQ(run.status, 0);
    const QJsonObject object = jsonObjectOf(run.out);
    EXPECT_EQ(object["release"], "Adobe InDesign CS6");
    EXPECT_EQ(object["build"], "8.0.0.370");
    EXPECT_EQ(object["complete"], expected.complete);
    // Without --details the key must be absent altogether, not empty. Such a row has nothing more
    // to compare, so the test returns here.
    if (!expected.completeness) {
        EXPECT_FALSE(object.contains("details"));
        return;
    }
    const QJsonObject details = object["details"].toObject();
    EXPECT_EQ(details.keys(), detailsKeys);
    EXPECT_EQ(details["completeness"], expected.completeness);
    EXPECT_EQ(details["error"], expected.error);
    // The build records are found in what is left of the file, while the facts that come from the
    // XMP are empty: null for the creator tool, no elements for the fonts.
    EXPECT_EQ(details["builds"], jsonArray({savedBuild("8.0.0.370", "Adobe InDesign CS6", true)}));
    EXPECT_EQ(details["creatorTool"], QJsonValue());
    EXPECT_EQ(details["fonts"], QJsonArray());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineCutShort, ::testing::Values(
    CutShortRun{"withinItsFilePages", {"--json", "cut.indd"}, false, nullptr, nullptr},
    CutShortRun{"withinItsFilePagesWithDetails", {"--json", "--details", "cut.indd"}, false,
        "the file ends before the document's pages",
        "the document is cut short, so its XMP cannot be read"},
    CutShortRun{"insideAnObject", {"--json", "cut-object.indd"}, false, nullptr, nullptr},
    CutShortRun{"insideAnObjectWithDetails", {"--json", "--details", "cut-object.indd"}, false,
        "the file ends inside an object", "the document is cut short, so its XMP cannot be read"}
), [](const auto& info) { return std::string(info.param.behaviour); });
// clang-format on

// The XMP toolkit writes its own note on a packet that is well-formed XML but no valid RDF.
TEST_F(CommandLineDetailsTest, packetsTheToolkitCannotParseLeaveStandardErrorEmpty) {
    // The opening and closing parts are well-formed on their own terms, so the fault lies in the
    // piece between them: a list item outside a container, and an attribute that the RDF syntax
    // does not admit there.
    const std::string rdf = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
    const std::string end = "</rdf:RDF></x:xmpmeta>";
    const std::vector<std::string> packets = {
        rdf + "<rdf:li>outside a container</rdf:li>" + end,
        rdf + "<rdf:Description rdf:about=\"\" rdf:aboutEach=\"x\"/>" + end,
    };
    std::vector<std::string> args = {"--json", "--details"};
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const std::string name = "broken" + std::to_string(i) + ".indd";
        // Each packet gets a document of its own, broken0.indd and broken1.indd, and one run reads
        // both, so the second also shows that the first failure does not stop the run.
        paginox::testing::ObjectDocument(DocumentBuilder::littleEndian(13), 3)
            .xmpObject("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + packets[i] +
                       "<?xpacket end=\"w\"?>")
            .pad()
            .writeTo(dir_.path(), name);
        args.push_back(name);
    }
    const ProgramRun run = runWithoutFonts(args);

    EXPECT_EQ(run.status, 0);
    // The problem belongs in the details' error, checked below. A note written by the library
    // itself would appear here and fail the comparison.
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), packets.size()) << run.out;
    for (const std::string& line : lines)
        EXPECT_EQ(jsonObjectOf(line)["details"].toObject()["error"],
                  "the document's XMP cannot be parsed")
            << line;
}

TEST_F(CommandLineDetailsTest, csvSaysFalseForADocumentCutShortAndNothingForAFileThatIsNone) {
    // 40,960 zero bytes under a document's name: large enough to be read like one, but without a
    // document's header.
    std::ofstream(dir_.path() / "zeros.indd", std::ios::binary) << std::string(40960, '\0');
    const ProgramRun run = runWithoutFonts(
        {"--csv", "cut.indd", "cut-object.indd", "real/cs6-windows.indd", "zeros.indd"});

    const std::vector<std::string> lines = linesOf(run.out);
    // The header row and four documents. lines[0] is the header, so the operands have the indexes
    // 1 to 4 in the order given.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_NE(lines[1].find(",102400,"), std::string::npos) << lines[1];
    // linesOf leaves the carriage return of CR LF in place, so it counts in the lengths:
    // ",false,document\r" has 16 characters, ",true,document\r" 15 and ",,document\r" 11.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 16), ",false,document\r");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 16), ",false,document\r");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 15), ",true,document\r");
    // The empty field between the commas differs from "false": the question whether it is complete
    // does not arise for a file that is no document. The kind is still filled in.
    EXPECT_EQ(lines[4].substr(lines[4].size() - 11), ",,document\r");
}

} // namespace
