#include "document_builder.h"

#include <paginox/PictureCache.h>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

using paginox::PictureCache;
using paginox::testing::TemporaryDirectory;

namespace {

QImage filled(QColor colour, QSize size = QSize(8, 8)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void writeTiff(const QDir& folder, const QString& fileName, const QImage& image) {
    QImageWriter writer(folder.filePath(fileName), "tiff");
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

// A cache over a fresh temporary folder, which the test fills.
struct CacheOverFolder {
    TemporaryDirectory directory;
    QDir folder{QString::fromStdString(directory.path().string())};
    PictureCache cache{[this] { return std::optional<QDir>(folder); }};
};

} // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPictureOnceAndKeepsIt() {
        CacheOverFolder fixture;
        writeTiff(fixture.folder, QStringLiteral("cs3.tif"), filled(Qt::red));
        QCOMPARE(fixture.cache.picture(QStringLiteral("cs3.tif")).pixelColor(0, 0),
                 QColor(Qt::red));
        // A changed file is not read again: the first load is kept for the program's life.
        writeTiff(fixture.folder, QStringLiteral("cs3.tif"), filled(Qt::blue));
        QCOMPARE(fixture.cache.picture(QStringLiteral("cs3.tif")).pixelColor(0, 0),
                 QColor(Qt::red));
        QFile::remove(fixture.folder.filePath(QStringLiteral("cs3.tif")));
        QVERIFY(!fixture.cache.picture(QStringLiteral("cs3.tif")).isNull());
    }

    void triesAFailedLoadAgainAtTheNextRequest_data() {
        QTest::addColumn<QByteArray>("firstContent");
        QTest::newRow("file missing") << QByteArray();
        QTest::newRow("file not a picture") << QByteArray("II*\0 not really a TIFF", 22);
    }

    void triesAFailedLoadAgainAtTheNextRequest() {
        QFETCH(QByteArray, firstContent);
        CacheOverFolder fixture;
        const QString path = fixture.folder.filePath(QStringLiteral("und.tif"));
        if (!firstContent.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(firstContent);
        }
        QVERIFY(fixture.cache.picture(QStringLiteral("und.tif")).isNull());
        QFile::remove(path);
        writeTiff(fixture.folder, QStringLiteral("und.tif"), filled(Qt::green));
        QCOMPARE(fixture.cache.picture(QStringLiteral("und.tif")).pixelColor(0, 0),
                 QColor(Qt::green));
    }

    void withoutAResourcesFolderGivesNothingAndAsksAgainLater() {
        CacheOverFolder fixture;
        writeTiff(fixture.folder, QStringLiteral("cc.tif"), filled(Qt::yellow));
        bool folderThere = false;
        PictureCache cache(
            [&] { return folderThere ? std::optional<QDir>(fixture.folder) : std::nullopt; });
        QVERIFY(cache.picture(QStringLiteral("cc.tif")).isNull());
        folderThere = true;
        QCOMPARE(cache.picture(QStringLiteral("cc.tif")).pixelColor(0, 0), QColor(Qt::yellow));
    }

    void logoDrawsWhiteTransparentAndOtherPicturesKeepIt() {
        CacheOverFolder fixture;
        QImage picture = filled(Qt::white);
        picture.setPixelColor(3, 3, QColor(31, 78, 140));
        writeTiff(fixture.folder, QStringLiteral("zelmont.tif"), picture);
        writeTiff(fixture.folder, QStringLiteral("cs.tif"), picture);

        const QImage logo = fixture.cache.picture(paginox::zelmontPicture);
        QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(logo.pixelColor(3, 3), QColor(31, 78, 140));
        const QImage release = fixture.cache.picture(QStringLiteral("cs.tif"));
        QCOMPARE(release.pixelColor(0, 0), QColor(Qt::white));
    }

    void everyPictureOfTheProgramIsATiffInItsResourcesFolder_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        for (const char* release : {"cs.tif", "cs2.tif", "cs3.tif", "cs4.tif", "cs5.tif",
                                    "cs55.tif", "cs6.tif", "cc.tif", "und.tif"})
            QTest::newRow(release) << QString::fromLatin1(release) << QSize(64, 64);
        QTest::newRow("zelmont.tif") << paginox::zelmontPicture << QSize(170, 65);
    }

    void everyPictureOfTheProgramIsATiffInItsResourcesFolder() {
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        const std::optional<QDir> folder = paginox::resourcesFolder();
        QVERIFY(folder);
        QCOMPARE(QImageReader(folder->filePath(fileName)).format(), QByteArray("tiff"));
        QCOMPARE(paginox::pictures().picture(fileName).size(), size);
    }

    void releaseTilesDifferFromEachOther() {
        QSet<QByteArray> seen;
        for (const char* release : {"cs.tif", "cs2.tif", "cs3.tif", "cs4.tif", "cs5.tif",
                                    "cs55.tif", "cs6.tif", "cc.tif", "und.tif"}) {
            const QImage tile = paginox::pictures().picture(QString::fromLatin1(release));
            const QByteArray pixels(reinterpret_cast<const char*>(tile.constBits()),
                                    int(tile.sizeInBytes()));
            QVERIFY2(!seen.contains(pixels), release);
            seen.insert(pixels);
        }
    }
};

QTEST_MAIN(PictureCacheTest)
#include "test_picture_cache.moc"
