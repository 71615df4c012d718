// Draws the program's pictures and writes them into the folder given as the only argument:
// - a TIFF tile per release, showing its short name on a colour of its own, the tile for every
//   other release outcome, and the maker's logo on white (white is drawn transparent when the
//   program loads it), each also at twice the size as name@2x.tif for high-DPI screens;
// - the application icon as PNG files in the freedesktop icon sizes and as a macOS icon file;
// - the outlines of the release badges' letters.

#include <paginox/release_tiles.h>

#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdio>

namespace {

// The sizes at which every picture is drawn: 1 for name.tif, 2 for name@2x.tif.
const int pictureScales[] = {1, 2};

// The application icon's sizes in pixels, as the freedesktop icon theme names its folders.
const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QFont boldFont(int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// An image of the given size in design pixels, with scale times as many real pixels.
QImage scaledCanvas(QSize size, int scale, QImage::Format format, const QColor& background) {
    QImage image(size * scale, format);
    image.fill(background);
    return image;
}

int shortNameSize(const QString& name) {
    if (name.size() > 4)
        return 15;
    return name.size() > 3 ? 18 : 22;
}

QImage drawReleaseTile(const paginox::ReleaseTile& tile, int scale) {
    QImage image = scaledCanvas(QSize(64, 64), scale, QImage::Format_ARGB32, Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor colour = QRgb(tile.colour);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    painter.setBrush(colour.lighter(125));
    painter.drawRoundedRect(QRectF(2, 2, 60, 22), 10, 10);
    painter.setPen(Qt::white);
    const QString name = QString::fromLatin1(tile.shortName);
    painter.setFont(boldFont(shortNameSize(name)));
    const QString band = QString::fromLatin1(tile.bandText);
    if (band.isEmpty()) {
        painter.drawText(QRect(2, 2, 60, 60), Qt::AlignCenter, name);
        return image;
    }
    painter.drawText(QRect(2, 24, 60, 36), Qt::AlignCenter, name);
    painter.setFont(boldFont(13));
    painter.drawText(QRect(2, 2, 60, 22), Qt::AlignCenter, band);
    return image;
}

QImage drawLogo(int scale) {
    QImage image = scaledCanvas(QSize(170, 65), scale, QImage::Format_RGB32, Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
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

// A page with a folded corner on a rounded blue square, and a magnifying glass over it; drawn
// on a 256-unit grid and scaled to the size.
QImage drawApplicationIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    painter.setPen(Qt::NoPen);
    QLinearGradient blue(0, 0, 0, 256);
    blue.setColorAt(0, QColor(0x2e, 0x6d, 0xb4));
    blue.setColorAt(1, QColor(0x1f, 0x4e, 0x8c));
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

    QPainterPath page;
    page.moveTo(52, 32);
    page.lineTo(148, 32);
    page.lineTo(188, 72);
    page.lineTo(188, 212);
    page.lineTo(52, 212);
    page.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    QPainterPath fold;
    fold.moveTo(148, 32);
    fold.lineTo(148, 72);
    fold.lineTo(188, 72);
    fold.closeSubpath();
    painter.setBrush(QColor(0xc5, 0xd3, 0xe8));
    painter.drawPath(fold);

    // Lines of text on the page, left out where they would blur into a grey smear.
    if (size >= 32) {
        painter.setBrush(QColor(0xb0, 0xbe, 0xd0));
        for (int y : {64, 88, 112})
            painter.drawRect(QRectF(72, y, 64, 10));
    }

    const QColor orange(0xd3, 0x5b, 0x1f);
    painter.setPen(QPen(orange, 30, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(184, 188), QPointF(212, 216));
    painter.setPen(QPen(orange, 18));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(150, 154), 46, 46);
    return image;
}

bool writeBadgeLetters(const QDir& folder) {
    const QFont font = boldFont(paginox::badgeLettersEm);
    const QFontMetricsF metrics(font);
    QMap<QChar, QPair<qreal, QPainterPath>> letters;
    for (char16_t code = 0x20; code < 0x7F; ++code) {
        const QChar letter(code);
        QPainterPath outline;
        outline.addText(0, 0, font, letter);
        letters.insert(letter, {metrics.horizontalAdvance(letter), outline});
    }
    QFile file(folder.filePath(QString::fromLatin1(paginox::badgeLettersFile)));
    if (file.open(QIODevice::WriteOnly)) {
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_6_0);
        out << letters;
        if (out.status() == QDataStream::Ok && file.flush())
            return true;
    }
    std::fprintf(stderr, "cannot write %s: %s\n", paginox::badgeLettersFile,
                 qPrintable(file.errorString()));
    return false;
}

bool write(const QImage& image, const QDir& folder, const QString& fileName, const char* format) {
    QImageWriter writer(folder.filePath(fileName), format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(fileName),
                 qPrintable(writer.errorString()));
    return false;
}

QString pictureFileName(const char* name, int scale) {
    return QString::fromLatin1(name) +
           (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) + QStringLiteral(".tif");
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
    bool written = true;
    for (int scale : pictureScales) {
        written =
            write(drawLogo(scale), folder, pictureFileName("zelmont", scale), "tiff") && written;
        for (const paginox::ReleaseTile& tile : paginox::releaseTiles)
            written = write(drawReleaseTile(tile, scale), folder, pictureFileName(tile.name, scale),
                            "tiff") &&
                      written;
    }
    for (int size : iconSizes)
        written = write(drawApplicationIcon(size), folder,
                        QStringLiteral("paginox-desk-%1.png").arg(size), "png") &&
                  written;
    written =
        write(drawApplicationIcon(512), folder, QStringLiteral("paginox-desk.icns"), "icns") &&
        written;
    written = writeBadgeLetters(folder) && written;
    return written ? 0 : 1;
}
