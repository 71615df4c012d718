#include "document_builder.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using paginox::testing::DocumentBuilder;

namespace {

const QString resourcesFolder = QStringLiteral(PAGINOX_RESOURCES_SOURCE_DIR);

// The desktop's data folder for this test alone: the shared MIME database in it holds only the
// program's own document types, compiled by update-mime-database as a desktop installs them.
QTemporaryDir& dataFolder() {
    static QTemporaryDir folder;
    return folder;
}

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(tool.readAll()));
    return QString();
}

QString write(const QString& name, const std::string& bytes) {
    const QString path = QDir(dataFolder().path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QDir packages(QDir(dataFolder().path()).filePath(QStringLiteral("mime/packages")));
        QVERIFY(packages.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(QDir(resourcesFolder).filePath(QStringLiteral("paginox-desk.xml")),
                            packages.filePath(QStringLiteral("paginox-desk.xml"))));
        const QString failure = runTool(QStringLiteral("update-mime-database"),
                                        {QDir(dataFolder().path()).filePath("mime")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void documentsAndTemplatesAreKnownByNameAndByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        const QByteArray document =
            QByteArray::fromStdString(DocumentBuilder::littleEndian(19).resize(4096).bytes());
        QTest::newRow("document") << "brochure.indd" << document << "application/x-indesign";
        QTest::newRow("document named in capitals")
            << "BROCHURE.INDD" << document << "application/x-indesign";
        QTest::newRow("template") << "letter.indt" << document << "application/x-indesign-template";
        QTest::newRow("document without extension")
            << "brochure" << document << "application/x-indesign";
        QTest::newRow("document with another extension")
            << "brochure.bin" << document << "application/x-indesign";
        QByteArray almost = document;
        almost[15] = '\0';
        // Not one of the program's types; this database knows no others.
        QTest::newRow("15 of the 16 signature bytes") << "brochure" << almost << "";
    }

    void documentsAndTemplatesAreKnownByNameAndByContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        const QString path = write(name, bytes.toStdString());
        QVERIFY(!path.isEmpty());
        const QMimeType found = QMimeDatabase().mimeTypeForFile(path);
        QCOMPARE(found.name(), type);
        QCOMPARE(found.inherits(QStringLiteral("application/x-indesign")), !type.isEmpty());
    }

    void desktopEntryIsValidAndNamesTheIconAndBothTypes() {
        const QString entry =
            QDir(resourcesFolder).filePath(QStringLiteral("paginox-desk.desktop"));
        const QString failure = runTool(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("Icon=paginox-desk")));
        QVERIFY(lines.contains(
            QStringLiteral("MimeType=application/x-indesign;application/x-indesign-template;")));
    }
};

int main(int argc, char** argv) {
    // Set before the MIME database is first used, so that it reads this folder only.
    qputenv("XDG_DATA_DIRS", dataFolder().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(dataFolder().path()).filePath("home").toLocal8Bit());
    QCoreApplication app(argc, argv);
    DesktopIntegrationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_integration.moc"
