/*
 * Checks a picture cache by writing small TIFFs into a temporary folder, asking a cache bound to
 * that folder for them by file name, and inspecting the pixels, size and device pixel ratio that
 * come back. Cases that need the program's own artwork go through the shared cache and the real
 * resources folder instead, so they depend on those files being installed. The whole run takes
 * place at scale factor two, set before the application object exists, because the last case
 * compares what a widget paints with the large picture pixel by pixel.
 */
#include "document_builder.h"

#include <paginox/PictureCache.h>

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QtTest>

using paginox::PictureCache;
using paginox::testing::TemporaryDirectory;

namespace {

QImage filled(QColor colour, QSize size = QSize(8, 8)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Writing to an existing name replaces the file, which the reload cases count on. A failed write
// marks the running test as failed, but QVERIFY2 returns only from this helper, so the caller's
// next lines still run.
void writeTiff(const QDir& folder, const QString& fileName, const QImage& image) {
    QImageWriter writer(folder.filePath(fileName), "tiff");
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

// A cache over a fresh temporary folder, which the test fills.
struct CacheOverFolder {
    // Members are initialised in the order declared: the folder takes its path from the directory,
    // and the cache asks for the folder, so this order must stay.
    TemporaryDirectory directory;
    QDir folder{QString::fromStdString(directory.path().string())};
    // The lambda holds this and reads the folder when it is called, so a fixture must stay where
    // it was built; a copy's cache would still point at the first object.
    PictureCache cache{[this] { return std::optional<QDir>(folder); }};
};

// clang-format off
const QStringList releasePictures{
    "cs.tif", "cs2.tif", "cs3.tif", "cs4.tif", "cs5.tif", "cs55.tif", "cs6.tif", "cc.tif",
    "cc2014.tif", "cc2015.tif", "cc2017.tif", "cc2018.tif", "cc2019.tif",
    "2020.tif", "2021.tif", "2022.tif", "2023.tif", "2024.tif", "2025.tif", "2026.tif",
    "und.tif"};
// clang-format on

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
        // With the file gone, a picture that is not null can only come from memory.
        QFile::remove(fixture.folder.filePath(QStringLiteral("cs3.tif")));
        QVERIFY(!fixture.cache.picture(QStringLiteral("cs3.tif")).isNull());
    }

    void triesAFailedLoadAgainAtTheNextRequest_data() {
        QTest::addColumn<QByteArray>("firstContent");
        // A default-constructed array is null, not merely empty, and the test body takes that as
        // the sign to create no file at all.
        QTest::newRow("file missing") << QByteArray();
        // The length is given because the text holds a NUL, at which a plain C string would end.
        // The first four bytes are those of a little-endian TIFF, so the file looks right at its
        // start and fails only when decoded.
        QTest::newRow("file not a picture") << QByteArray("II*\0 not really a TIFF", 22);
    }

    void triesAFailedLoadAgainAtTheNextRequest() {
        QFETCH(QByteArray, firstContent);
        CacheOverFolder fixture;
        const QString path = fixture.folder.filePath(QStringLiteral("und.tif"));
        if (!firstContent.isNull()) {
            // The inner block closes the file, and so flushes it, before the cache tries to read
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(firstContent);
        }
        QVERIFY(fixture.cache.picture(QStringLiteral("und.tif")).isNull());
        // In the row without a file this removes nothing, and its result is not checked.
        QFile::remove(path);
        writeTiff(fixture.folder, QStringLiteral("und.tif"), filled(Qt::green));
        QCOMPARE(fixture.cache.picture(QStringLiteral("und.tif")).pixelColor(0, 0),
                 QColor(Qt::green));
    }

    void withoutAResourcesFolderGivesNothingAndAsksAgainLater() {
        CacheOverFolder fixture;
        writeTiff(fixture.folder, QStringLiteral("cc.tif"), filled(Qt::yellow));
        bool folderThere = false;
        // The flag is captured by reference, so the same cache gets a different answer once it
        // flips. That shows a missing folder is not remembered as a failure for the picture.
        PictureCache cache(
            [&] { return folderThere ? std::optional<QDir>(fixture.folder) : std::nullopt; });
        QVERIFY(cache.picture(QStringLiteral("cc.tif")).isNull());
        folderThere = true;
        QCOMPARE(cache.picture(QStringLiteral("cc.tif")).pixelColor(0, 0), QColor(Qt::yellow));
    }

    void logoDrawsWhiteTransparentAndOtherPicturesKeepIt() {
        CacheOverFolder fixture;
        QImage picture = filled(Qt::white);
        // One pixel that is not white shows that the transparency touches white alone and leaves
        // other colours as they were.
        picture.setPixelColor(3, 3, QColor(31, 78, 140));
        writeTiff(fixture.folder, QStringLiteral("zelmont.tif"), picture);
        writeTiff(fixture.folder, QStringLiteral("cs.tif"), picture);

        const QImage logo = fixture.cache.picture(paginox::zelmontPicture);
        QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(logo.pixelColor(3, 3), QColor(31, 78, 140));
        const QImage release = fixture.cache.picture(QStringLiteral("cs.tif"));
        QCOMPARE(release.pixelColor(0, 0), QColor(Qt::white));
    }

    void picksTheTwiceAsLargeVariantAboveRatioOne_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("largeFileThere");
        QTest::newRow("ratio 1") << qreal(1) << false << true;
        QTest::newRow("ratio 1.5") << qreal(1.5) << true << true;
        QTest::newRow("ratio 2") << qreal(2) << true << true;
        // Without the large file the normal one is returned with ratio 1, not marked as 2, so it
        // keeps its logical size of 8 by 8.
        QTest::newRow("ratio 2 without the large file") << qreal(2) << false << false;
    }

    void picksTheTwiceAsLargeVariantAboveRatioOne() {
        QFETCH(qreal, ratio);
        QFETCH(bool, large);
        QFETCH(bool, largeFileThere);
        CacheOverFolder fixture;
        // The two variants differ in colour as well as size, so a small picture merely scaled up
        // to 16 by 16 would not pass.
        writeTiff(fixture.folder, QStringLiteral("cs4.tif"), filled(Qt::red, QSize(8, 8)));
        if (largeFileThere)
            writeTiff(fixture.folder, QStringLiteral("cs4@2x.tif"),
                      filled(Qt::blue, QSize(16, 16)));
        const QImage picture = fixture.cache.picture(QStringLiteral("cs4.tif"), ratio);
        QCOMPARE(picture.size(), large ? QSize(16, 16) : QSize(8, 8));
        QCOMPARE(picture.devicePixelRatio(), large ? 2.0 : 1.0);
        QCOMPARE(picture.pixelColor(0, 0), QColor(large ? Qt::blue : Qt::red));
    }

    void largeLogoDrawsWhiteTransparentToo() {
        CacheOverFolder fixture;
        // Only the large file exists here, so the answer cannot be the small logo.
        writeTiff(fixture.folder, QStringLiteral("zelmont@2x.tif"), filled(Qt::white));
        const QImage logo = fixture.cache.picture(paginox::zelmontPicture, 2);
        QCOMPARE(logo.devicePixelRatio(), 2.0);
        QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
    }

    void everyPictureOfTheProgramIsATiffInItsResourcesFolderAtBothSizes_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        for (const QString& release : releasePictures)
            QTest::newRow(qPrintable(release)) << release << QSize(64, 64);
        QTest::newRow("zelmont.tif") << paginox::zelmontPicture << QSize(170, 65);
    }

    void everyPictureOfTheProgramIsATiffInItsResourcesFolderAtBothSizes() {
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        const std::optional<QDir> folder = paginox::resourcesFolder();
        QVERIFY(folder);
        QCOMPARE(QImageReader(folder->filePath(fileName)).format(), QByteArray("tiff"));
        QCOMPARE(paginox::pictures().picture(fileName).size(), size);
        const QImage large = paginox::pictures().picture(fileName, 2);
        // Sizes in the table are logical ones: a tile of 64 by 64 must hold 128 by 128 pixels at
        // ratio 2, which again makes 64 by 64 independent of the device.
        QCOMPARE(large.size(), size * 2);
        QCOMPARE(large.deviceIndependentSize(), QSizeF(size));
    }

    void releaseTilesDifferFromEachOther() {
        QSet<QByteArray> seen;
        for (const QString& release : releasePictures) {
            const QImage tile = paginox::pictures().picture(release);
            // QByteArray copies the pixels, so the entries in the set outlive the tile of this
            // round.
            const QByteArray pixels(reinterpret_cast<const char*>(tile.constBits()),
                                    int(tile.sizeInBytes()));
            QVERIFY2(!seen.contains(pixels), qPrintable(release));
            seen.insert(pixels);
        }
    }

    void canvasAtScaleFactorTwoShowsTheLargePictureSharp() {
        // The sizes below hold only at this ratio; stopping here tells a wrong setup from a wrong
        // picture.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QWidget window;
        QLabel canvas(&window);
        canvas.setGeometry(0, 0, 64, 64);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        paginox::showPicture(&canvas, QStringLiteral("2024.tif"));
        const QImage shown = canvas.grab().toImage();
        QCOMPARE(shown.size(), QSize(128, 128));
        // All three images are brought to the same format, so that their pixel values can be
        // compared directly.
        const QImage exact = paginox::pictures()
                                 .picture(QStringLiteral("2024.tif"), 2)
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage blownUp = paginox::pictures()
                                   .picture(QStringLiteral("2024.tif"))
                                   .scaled(128, 128)
                                   .convertToFormat(QImage::Format_ARGB32);
        const QImage screen = shown.convertToFormat(QImage::Format_ARGB32);
        // Pixel for pixel the large picture (where it is opaque, so that the window's background
        // does not count), which differs from the small one blown up.
        int wrongPixels = 0;
        int differingPixels = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                if (qAlpha(exact.pixel(x, y)) == 255)
                    wrongPixels += screen.pixel(x, y) != exact.pixel(x, y);
                differingPixels += exact.pixel(x, y) != blownUp.pixel(x, y);
            }
        QCOMPARE(wrongPixels, 0);
        // Guards the check above: if the large picture were just the small one enlarged, zero
        // wrong pixels would say nothing about sharpness. The bound is 500 of 16384 pixels.
        QVERIFY(differingPixels > 500);
    }
};

int main(int argc, char** argv) {
    // The desktop of a high-DPI screen, as QT_SCALE_FACTOR=2 makes it.
    qputenv("QT_SCALE_FACTOR", "2");
    // Qt reads the scale factor while the application is constructed, so the variable must be set
    // by then.
    QApplication app(argc, argv);
    PictureCacheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_picture_cache.moc"
