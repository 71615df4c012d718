/*
 * Checks that a desktop recognises the program's file types, by running Qt's MIME lookup against a
 * database compiled for this run. main points the XDG data variables at a temporary folder before
 * Qt reads them; initTestCase then fills that folder with type definitions and compiles them, and
 * the later type lookups depend on the result. One test writes sample files built in memory and
 * looks up their types, while the others check the desktop and thumbnailer entries in the
 * resources folder. External tools run through a helper whose empty return means success.
 */
#include "document_builder.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using paginox::testing::DocumentBuilder;

namespace {

const QString resourcesFolder = QStringLiteral(PAGINOX_RESOURCES_SOURCE_DIR);

// The desktop's data folder for this test alone: the shared MIME database in it holds the
// freedesktop.org types and the program's own, compiled by update-mime-database as a desktop
// installs them, so the program's types are seen beside the zip and XML types they refine.
QTemporaryDir& dataFolder() {
    // Created on the first call, which main makes, and removed with its contents when the
    // program's statics are destroyed.
    static QTemporaryDir folder;
    return folder;
}

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // waitForFinished is also false when the program cannot be started, so a tool that is not
    // installed is reported here too. The exit code is read only after a normal exit, as it means
    // nothing after a crash.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(tool.readAll()));
    return QString();
}

// Returns the path of the new file in the data folder, or an empty string if it cannot be opened.
// Rows reuse names such as brochure; WriteOnly truncates, so no bytes of an earlier row remain.
// The file is flushed when it goes out of scope, before the caller looks at it.
QString write(const QString& name, const std::string& bytes) {
    const QString path = QDir(dataFolder().path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

} // namespace

// Qt Test runs initTestCase first, then each test slot once per row of the _data slot named after
// it, if there is one. As the class is declared in a source file, its moc output has to be
// included at the end.
class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // QFile::copy creates no folders, so this path must exist before the copies.
        const QDir packages(QDir(dataFolder().path()).filePath(QStringLiteral("mime/packages")));
        QVERIFY(packages.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(QDir(resourcesFolder).filePath(QStringLiteral("paginox-desk.xml")),
                            packages.filePath(QStringLiteral("paginox-desk.xml"))));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                            packages.filePath(QStringLiteral("freedesktop.org.xml"))));
        // Takes the mime folder, not packages below it, and must run after both copies, since it
        // compiles what it finds there.
        const QString failure = runTool(QStringLiteral("update-mime-database"),
                                        {QDir(dataFolder().path()).filePath("mime")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void filesOfAJobAreKnownByNameAndByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        // The broader type the file also is, as a desktop offers its programs.
        QTest::addColumn<QString>("kindOf");
        const QByteArray document =
            QByteArray::fromStdString(DocumentBuilder::littleEndian(19).resize(4096).bytes());
        const QString indesign = QStringLiteral("application/x-indesign");
        QTest::newRow("document") << "brochure.indd" << document << indesign << indesign;
        QTest::newRow("document named in capitals")
            << "BROCHURE.INDD" << document << indesign << indesign;
        // Same bytes as the document, so only the .indt extension can tell the template apart; it
        // must still inherit the document type.
        QTest::newRow("template") << "letter.indt" << document << "application/x-indesign-template"
                                  << indesign;
        QTest::newRow("document without extension")
            << "brochure" << document << indesign << indesign;
        QTest::newRow("document with another extension")
            << "brochure.bin" << document << indesign << indesign;
        // Clears the last signature byte, at index 15. The other 15 still match, so a rule that
        // compared fewer bytes would accept this file and fail the row.
        QByteArray almost = document;
        almost[15] = '\0';
        QTest::newRow("15 of the 16 signature bytes")
            << "brochure" << almost << "application/octet-stream"
            << "";

        // Books and libraries share the documents' header; the class at byte 16 differs.
        const auto header = [](DocumentBuilder builder, const char* type) {
            // The eight letters go to bytes 16 to 23, right behind the 16 signature bytes.
            return QByteArray::fromStdString(builder.put(16, type).resize(4096).bytes());
        };
        const QByteArray book = header(DocumentBuilder::bigEndian(8), "BOOKBOOK");
        const QByteArray library = header(DocumentBuilder::littleEndian(20), "LIBRARY4");
        QTest::newRow("book") << "catalogue.indb" << book << "application/x-indesign-book"
                              << "";
        QTest::newRow("book without extension")
            << "catalogue" << book << "application/x-indesign-book"
            << "";
        QTest::newRow("library") << "parts.INDL" << library << "application/x-indesign-library"
                                 << "";
        QTest::newRow("library without extension")
            << "parts" << library << "application/x-indesign-library"
            << "";

        // A zip's first local header: 30 bytes, then the first entry's name and its stored bytes.
        const auto zipStarting = [](const QByteArray& name, const QByteArray& content) {
            // 4 signature bytes and 22 zeros reach offset 26, where the name length goes, low byte
            // first; two more zeros for the extra field's length make 30. For mimetype the length
            // is 8, so the content starts at offset 38. Only the low byte is filled in, so names
            // must stay short.
            QByteArray local("PK\x03\x04", 4);
            local.append(22, '\0');
            local.append(char(name.size())).append('\0').append(2, '\0');
            return local + name + content + QByteArray(64, '\0');
        };
        const QString idml = QStringLiteral("application/vnd.adobe.indesign-idml-package");
        const QString zip = QStringLiteral("application/zip");
        const QByteArray package =
            zipStarting("mimetype", "application/vnd.adobe.indesign-idml-package");
        QTest::newRow("IDML package") << "brochure.idml" << package << idml << zip;
        QTest::newRow("IDML package without extension") << "brochure" << package << idml << zip;
        // Another program's package need not store its type first; its name still says IDML.
        const QByteArray otherZip = zipStarting("designmap.xml", "<?xml");
        // These bytes name no type, so the extension decides; the archive row below has the same
        // bytes without one and stays a plain zip.
        QTest::newRow("IDML package not written by InDesign")
            << "brochure.idml" << otherZip << idml << zip;
        QTest::newRow("zip without extension") << "archive" << otherZip << zip << zip;

        const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                       "\n";
        // The aid delimiter is needed because the product value ends in a bracket and a quote,
        // which would close a plain raw string early.
        const QByteArray snippet =
            declaration + R"aid(<?aid style="50" type="snippet" )aid"
                          R"aid(readerVersion="6.0" featureSet="257" product="20.5(66)" ?>)aid"
                          "\n"
                          R"(<?aid SnippetType="PageItem"?>)"
                          "\n"
                          R"(<Document DOMVersion="20.4" Self="d">)";
        // Shares type="snippet" with the snippet above but has another SnippetType,
        // InCopyInterchange against PageItem, so a match on the first attribute alone would not
        // separate the two.
        const QByteArray story =
            declaration + R"aid(<?aid style="50" type="snippet" )aid"
                          R"aid(readerVersion="6.0" featureSet="513" product="8.0(370)" ?>)aid"
                          "\n"
                          R"(<?aid SnippetType="InCopyInterchange"?>)"
                          "\n"
                          R"(<Document DOMVersion="8.0" Self="d">)";
        const QByteArray interchange =
            declaration +
            R"aid(<?aid style="33" type="document" DOMVersion="5.0" readerVersion="4.0" )aid"
            R"aid(featureSet="257" product="5.0(458)" ?>)aid"
            "\n"
            R"(<docu DOMVersion="5.0" Self="rc_d">)";
        const QString xml = QStringLiteral("application/xml");
        QTest::newRow("snippet") << "logo.idms" << snippet << "application/x-indesign-snippet"
                                 << xml;
        QTest::newRow("snippet without extension")
            << "logo" << snippet << "application/x-indesign-snippet" << xml;
        QTest::newRow("InCopy story") << "story.icml" << story << "application/x-incopy" << xml;
        QTest::newRow("InCopy story without extension")
            << "story" << story << "application/x-incopy" << xml;
        QTest::newRow("INX") << "brochure.inx" << interchange
                             << "application/x-indesign-interchange" << xml;
        QTest::newRow("INX without extension")
            << "brochure" << interchange << "application/x-indesign-interchange" << xml;
        QTest::newRow("other XML without extension")
            << "notes" << declaration + "<notes/>" << xml << xml;
    }

    void filesOfAJobAreKnownByNameAndByContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(QString, kindOf);
        const QString path = write(name, bytes.toStdString());
        QVERIFY(!path.isEmpty());
        // Default matching considers name and content, which lets the rows without an extension be
        // found by their bytes.
        const QMimeType found = QMimeDatabase().mimeTypeForFile(path);
        QCOMPARE(found.name(), type);
        // A type also inherits itself, so rows whose type and kindOf are equal pass; an empty
        // kindOf skips the check.
        if (!kindOf.isEmpty())
            QVERIFY2(found.inherits(kindOf), qPrintable(found.parentMimeTypes().join(' ')));
        QVERIFY(!found.comment().isEmpty());
    }

    void entriesListEveryTypeOfAJob_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("types");
        const QStringList jobFiles{"application/x-indesign",
                                   "application/x-indesign-template",
                                   "application/vnd.adobe.indesign-idml-package",
                                   "application/x-indesign-snippet",
                                   "application/x-incopy",
                                   "application/x-indesign-interchange",
                                   "application/x-indesign-book",
                                   "application/x-indesign-library"};
        QTest::newRow("desktop entry") << "paginox-desk.desktop" << jobFiles;
        QTest::newRow("thumbnailer") << "paginox-desk.thumbnailer" << jobFiles;
    }

    void entriesListEveryTypeOfAJob() {
        QFETCH(QString, file);
        QFETCH(QStringList, types);
        QFile entry(QDir(resourcesFolder).filePath(file));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        // The whole line has to match, so the order of the types and the closing semicolon count.
        QVERIFY(lines.contains(QStringLiteral("MimeType=") + types.join(';') + ';'));
        // Looks the names up in the compiled database, so a type missing from the definitions
        // fails even when the entry lists it.
        for (const QString& type : types)
            QVERIFY2(QMimeDatabase().mimeTypeForName(type).isValid(), qPrintable(type));
    }

    void desktopEntryIsValidAndNamesTheIcon() {
        const QString entry =
            QDir(resourcesFolder).filePath(QStringLiteral("paginox-desk.desktop"));
        // The validator's exit code decides, and its output becomes the failure message.
        const QString failure = runTool(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Icon=paginox-desk")));
    }
};

int main(int argc, char** argv) {
    // Set before the MIME database is first used, so that it reads this folder only.
    qputenv("XDG_DATA_DIRS", dataFolder().path().toLocal8Bit());
    // Keeps the user's own MIME types out of the lookup; the folder itself is not created here.
    qputenv("XDG_DATA_HOME", QDir(dataFolder().path()).filePath("home").toLocal8Bit());
    QCoreApplication app(argc, argv);
    DesktopIntegrationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_integration.moc"
