// The PDF report: the real executable writes it for real documents and a job folder, in Japanese
// and in English, and poppler's tools read it back as anyone's PDF reader would.

#include "program_run.h"

#include <paginox/file_reading.h>
#include <paginox/report_file.h>
#include <paginox/report_writing.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using paginox::testing::ProgramRun;
using paginox::testing::runProgram;
using paginox::testing::withoutWindowSystem;

namespace {

const QString realDocuments = QStringLiteral(PAGINOX_REAL_DOCUMENTS);
const QString realInterchange = QStringLiteral(PAGINOX_REAL_INTERCHANGE);

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Text without its spaces and line breaks, so that a text wrapped in a table's cell is found.
QString squeezed(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

class Report {
public:
    explicit Report(QString file) : file_(std::move(file)) {}

    int pages() const { return info(QStringLiteral("Pages")).toInt(); }
    QString pageSize() const { return info(QStringLiteral("Page size")); }

    // The text of a page, in reading order or laid out as printed.
    QString page(int number, bool asPrinted = false) const {
        QStringList arguments{QStringLiteral("-f"),
                              QString::number(number),
                              QStringLiteral("-l"),
                              QString::number(number),
                              file_,
                              QStringLiteral("-")};
        if (asPrinted)
            arguments.prepend(QStringLiteral("-layout"));
        return runTool(QStringLiteral("pdftotext"), arguments).out;
    }
    bool pageHas(int number, const QString& text) const {
        return squeezed(page(number)).contains(squeezed(text));
    }

    // The fonts pdffonts lists, with whether each is embedded.
    std::map<QString, bool> fonts() const {
        std::map<QString, bool> embedded;
        const QStringList lines = runTool(QStringLiteral("pdffonts"), {file_}).out.split(u'\n');
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            if (fields.size() >= 6)
                embedded[fields[0]] = fields[fields.size() - 5] == QLatin1String("yes");
        }
        return embedded;
    }

private:
    QString info(const QString& key) const {
        const QString out = runTool(QStringLiteral("pdfinfo"), {file_}).out;
        const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                      QRegularExpression::MultilineOption);
        return line.match(out).captured(1).trimmed();
    }

    QString file_;
};

struct Language {
    const char* name;
    const char* lang;
    const char* language; // LANGUAGE, or empty
    const char* pageSize; // as pdfinfo names it
    const char* missing;  // a font or link not found here
    const char* contents;
    const char* jobSummary;
    const char* preflight;  // the job's preflight findings on the cover
    const char* resolution; // the check of pictures' resolution
};

// clang-format off
const Language languages[] = {
    {"japanese", "ja_JP.UTF-8", "", "595 x 842 pts (A4)", "見つかりません", "目次",
     "2 ファイル：書類 1 件、IDML パッケージ 1 件", "印刷前チェック: エラー 1 件、警告 2 件",
     "画像の解像度"},
    {"english", "en_US.UTF-8", "en", "612 x 792 pts (letter)", "Missing", "Contents",
     "2 files: 1 document, 1 IDML package", "Preflight: 1 error, 2 warnings",
     "Picture resolution"},
};
// clang-format on

class ReportLanguage : public ::testing::TestWithParam<Language> {
protected:
    // Runs --report OUT on the operands with the language's surroundings and no display.
    ProgramRun report(const QString& out, const QStringList& operands) const {
        QProcessEnvironment environment = withoutWindowSystem();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_MEASUREMENT", "LC_PAPER"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
        if (*GetParam().language)
            environment.insert(QStringLiteral("LANGUAGE"),
                               QString::fromLatin1(GetParam().language));
        else
            environment.remove(QStringLiteral("LANGUAGE"));
        return runProgram(QStringLiteral(PAGINOX_DESK_EXECUTABLE),
                          QStringList{QStringLiteral("--report"), out} + operands, environment);
    }

    // Every page renders without a complaint and every font is embedded.
    static void expectSoundPdf(const QString& file, const Report& written) {
        const auto fonts = written.fonts();
        EXPECT_FALSE(fonts.empty());
        for (const auto& [font, embedded] : fonts)
            EXPECT_TRUE(embedded) << font.toStdString();
        QTemporaryDir pictures;
        const ToolRun rendered =
            runTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), file,
                     pictures.filePath(QStringLiteral("page"))});
        EXPECT_EQ(rendered.status, 0);
        EXPECT_EQ(rendered.err, QString());
        EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files).size(), written.pages());
    }

    QTemporaryDir dir_;
};

TEST_P(ReportLanguage, aRealDocumentGetsACoverAndAPageWithItsReleaseBuildAndMissingFonts) {
    const QString out = dir_.filePath(QStringLiteral("brochure.pdf"));
    const ProgramRun run =
        report(out, {realDocuments + QStringLiteral("/cc2018-test_1_page.indd")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const Report written(out);
    EXPECT_EQ(written.pageSize(), QString::fromLatin1(GetParam().pageSize));
    // One file: no contents; its pages follow the cover.
    ASSERT_GE(written.pages(), 2);
    EXPECT_TRUE(written.pageHas(1, QStringLiteral("cc2018-test_1_page.indd")));
    EXPECT_TRUE(written.pageHas(1, QStringLiteral("Paginox Desk 1.")));
    EXPECT_FALSE(written.pageHas(2, QString::fromUtf8(GetParam().contents)));
    for (const char* text : {"cc2018-test_1_page.indd", "Adobe InDesign CC 2018", "13.0.9.1"})
        EXPECT_TRUE(written.pageHas(2, QString::fromUtf8(text))) << text;
    QString filePages;
    for (int page = 2; page <= written.pages(); ++page)
        filePages += written.page(page);
    for (const char* text : {"Minion Pro", "IMG_6453.JPG", GetParam().missing})
        EXPECT_TRUE(squeezed(filePages).contains(squeezed(QString::fromUtf8(text)))) << text;
    // Minion Pro is missing whole: one line, not a line for each of the faces the file lists,
    // and no column for the faces' PostScript names.
    for (const char* face : {"MinionPro-BoldCn", "PostScript"})
        EXPECT_FALSE(filePages.contains(QString::fromUtf8(face))) << face;
    expectSoundPdf(out, written);
}

TEST_P(ReportLanguage, aJobFolderListsEachFileInItsContentsWithItsOwnFindingsOnItsPage) {
    QDir job(dir_.filePath(QStringLiteral("job")));
    ASSERT_TRUE(job.mkpath(QStringLiteral(".")));
    ASSERT_TRUE(QFile::copy(realDocuments + QStringLiteral("/cs6-windows.indd"),
                            job.filePath(QStringLiteral("cs6-windows.indd"))));
    ASSERT_TRUE(QFile::copy(realInterchange + QStringLiteral("/cc2014-article-1photo.idml"),
                            job.filePath(QStringLiteral("cc2014-article-1photo.idml"))));
    const QString out = dir_.filePath(QStringLiteral("job.pdf"));
    const ProgramRun run = report(out, {job.path()});
    ASSERT_EQ(run.status, 0) << run.err;

    const Report written(out);
    EXPECT_EQ(written.pageSize(), QString::fromLatin1(GetParam().pageSize));
    for (const char* summary : {GetParam().jobSummary, GetParam().preflight})
        EXPECT_TRUE(written.pageHas(1, QString::fromUtf8(summary)))
            << written.page(1).toStdString();
    ASSERT_TRUE(written.pageHas(2, QString::fromUtf8(GetParam().contents)));

    struct Expected {
        QString name;
        QStringList texts; // release, build, missing families
    };
    const Expected files[] = {
        // In the walk's order.
        // Its picture, 84 ppi where the profile asks 150, is the job's one preflight error.
        {QStringLiteral("cc2014-article-1photo.idml"),
         {QStringLiteral("Adobe InDesign CC 2014"), QStringLiteral("10.0(70)"),
          QStringLiteral("Minion Pro"), QStringLiteral("default.jpg"),
          QString::fromUtf8(GetParam().resolution), QStringLiteral("84 ppi")}},
        {QStringLiteral("cs6-windows.indd"),
         {QStringLiteral("Adobe InDesign CS6"), QStringLiteral("8.0.0.370"),
          QStringLiteral("Minion Pro")}},
    };
    // The contents, laid out as printed: each file's name and, at the line's end, its page.
    std::map<QString, int> pages;
    const QRegularExpression entry(QStringLiteral("^\\s*(\\S.*\\S)\\s+(\\d+)\\s*$"),
                                   QRegularExpression::MultilineOption);
    for (auto match = entry.globalMatch(written.page(2, true)); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        pages[line.captured(1)] = line.captured(2).toInt();
    }
    // Each file's pages run from its first to the next file's first.
    std::vector<int> firsts;
    for (const Expected& file : files)
        firsts.push_back(pages[file.name]);
    firsts.push_back(written.pages() + 1);
    ASSERT_GT(firsts[0], 2);
    std::vector<QString> fileTexts;
    for (std::size_t i = 0; i + 1 < firsts.size(); ++i) {
        ASSERT_LT(firsts[i], firsts[i + 1]) << files[i].name.toStdString();
        QString text;
        for (int page = firsts[i]; page < firsts[i + 1]; ++page)
            text += written.page(page);
        EXPECT_TRUE(written.pageHas(firsts[i], files[i].name)) << files[i].name.toStdString();
        for (const QString& expected : files[i].texts)
            EXPECT_TRUE(squeezed(text).contains(squeezed(expected)))
                << files[i].name.toStdString() << ": " << expected.toStdString();
        fileTexts.push_back(text);
    }
    // A family the package lists but no text of it names is shown nowhere.
    EXPECT_FALSE(fileTexts[0].contains(QStringLiteral("Kozuka")));
    // The document's fonts and findings are not the package's.
    for (const char* packageOnly : {"Kozuka Mincho", "84 ppi", "default.jpg"})
        EXPECT_FALSE(fileTexts[1].contains(QString::fromUtf8(packageOnly))) << packageOnly;
    expectSoundPdf(out, written);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportLanguage, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFailure, aFolderThatCannotBeWrittenLeavesNoFileAndSaysSo) {
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString out = notAFolder.fileName() + QStringLiteral("/report.pdf");
    const ProgramRun run =
        runProgram(QStringLiteral(PAGINOX_DESK_EXECUTABLE),
                   {QStringLiteral("--report"), out, realDocuments + "/cs6-windows.indd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("paginox-desk: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(out.toStdString()), std::string::npos) << run.err;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("notes.txt")});
}

TEST(ReportFailure, aStoppedReportLeavesAnEarlierFileAsItWasAndNoOther) {
    const std::filesystem::path document =
        (realDocuments + QStringLiteral("/cc2018-test_1_page.indd")).toStdString();
    paginox::FileReading read = paginox::readFileWithDetails(document);
    const auto& facts = std::get<paginox::DocumentFacts>(read.outcome);
    const auto& details = std::get<paginox::DocumentDetails>(*read.details);
    const std::vector<paginox::ReportFile> files(
        3, paginox::reportFile(QStringLiteral("cc2018-test_1_page.indd"), facts, &details, {}));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("job.pdf"));
    QFile earlier(out);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("the report of last week");
    earlier.close();
    // Stopped while drawing, after the first pass has laid out every file.
    const paginox::ReportOutcome outcome =
        paginox::writeReport(out, {QStringLiteral("job"), QDateTime::currentDateTime(), "1"}, files,
                             paginox::reportPageSize(), [](std::size_t done) { return done < 4; });
    EXPECT_EQ(outcome.end, paginox::ReportOutcome::End::Stopped);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("job.pdf"))) << outcome.error.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the report of last week");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("job.pdf")});
}

TEST(ReportPreview, aPreviewLargerThan300PpiAtItsPrintedSizeIsScaledDown) {
    QImage large(2000, 2600, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(large.save(&buffer, "JPEG"));
    paginox::DocumentFacts facts;
    facts.isDocument = true;
    paginox::DocumentDetails details;
    details.xmp.previews.push_back({1, "JPEG", 2000, 2600, jpeg.toBase64().toStdString()});
    const paginox::ReportFile file =
        paginox::reportFile(QStringLiteral("big.indd"), facts, &details, {});
    const QImage kept = QImage::fromData(file.preview);
    ASSERT_FALSE(kept.isNull());
    EXPECT_LE(kept.width(), int(paginox::previewWidthPoints * 300 / 72 + 1));
    EXPECT_LE(kept.height(), int(paginox::previewHeightPoints * 300 / 72 + 1));
    // Not so small that it blurs in print.
    EXPECT_GE(kept.width(), int(paginox::previewWidthPoints * 150 / 72));
    EXPECT_NEAR(double(kept.width()) / kept.height(), 2000.0 / 2600, 0.01);
}

} // namespace

int main(int argc, char** argv) {
    // The report's own tests draw text, which needs the GUI application's fonts.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
