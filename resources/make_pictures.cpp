// Draws the program's pictures and writes them as TIFF files into the folder given as the only
// argument: a tile per release, showing its short name on a colour of its own, the tile for
// every other release outcome, and the maker's logo on white (white is drawn transparent when
// the program loads it).

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct ReleaseTile {
    const char* fileName;
    const char* shortName;
    QColor colour;
};

const ReleaseTile releaseTiles[] = {
    {"cs.tif", "CS", QColor(0x8e, 0x24, 0x4d)},   {"cs2.tif", "CS2", QColor(0x2e, 0x6d, 0xb4)},
    {"cs3.tif", "CS3", QColor(0xd3, 0x5b, 0x1f)}, {"cs4.tif", "CS4", QColor(0x3a, 0x8f, 0x3e)},
    {"cs5.tif", "CS5", QColor(0x6a, 0x3d, 0x9a)}, {"cs55.tif", "CS5.5", QColor(0x1b, 0x8a, 0x8f)},
    {"cs6.tif", "CS6", QColor(0x20, 0x3a, 0x78)}, {"cc.tif", "CC", QColor(0xc2, 0x18, 0x5b)},
    {"und.tif", "?", QColor(0x75, 0x75, 0x75)},
};

QFont boldFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QImage drawReleaseTile(const ReleaseTile& tile) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile.colour);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setBrush(tile.colour.lighter(125));
    painter.drawRoundedRect(QRectF(2, 2, 60, 22), 10, 10);
    painter.setPen(Qt::white);
    const QString name = QString::fromLatin1(tile.shortName);
    painter.setFont(boldFont(name.size() > 3 ? 15 : 22));
    painter.drawText(QRect(2, 2, 60, 60), Qt::AlignCenter, name);
    return image;
}

QImage drawLogo() {
    QImage image(170, 65, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
    QPainterPath peak;
    peak.moveTo(8, 52);
    peak.lineTo(26, 14);
    peak.lineTo(36, 32);
    peak.lineTo(44, 22);
    peak.lineTo(58, 52);
    peak.closeSubpath();
    painter.drawPath(peak);
    painter.setPen(QColor(0x1f, 0x4e, 0x8c));
    painter.setFont(boldFont(20));
    painter.drawText(QRect(62, 12, 106, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("zelmont"));
    painter.setPen(QColor(0x6b, 0x7b, 0x8c));
    painter.setFont(boldFont(9));
    painter.drawText(QRect(63, 38, 106, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("SOFTWARE"));
    return image;
}

bool writeTiff(const QImage& image, const QDir& folder, const char* fileName) {
    QImageWriter writer(folder.filePath(QString::fromLatin1(fileName)), "tiff");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", fileName, qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Fonts need a GUI application; no display is needed to draw into images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    bool written = writeTiff(drawLogo(), folder, "zelmont.tif");
    for (const ReleaseTile& tile : releaseTiles)
        written = writeTiff(drawReleaseTile(tile), folder, tile.fileName) && written;
    return written ? 0 : 1;
}
