#include <paginox/thumbnail.h>

#include "terminal_text.h"
#include "thumbnail_picture.h"

#include <paginox/file_reading.h>
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLoggingCategory>

#include <charconv>
#include <filesystem>
#include <variant>

namespace paginox {

namespace {

constexpr char option[] = "--thumbnail";
constexpr char usage[] = "Usage: paginox-desk --thumbnail SIZE INPUT OUTPUT\n";
// Far beyond the 1024 pixels desktops ask for, and small enough that a page cannot exhaust
// memory.
constexpr int largestSize = 4096;

struct ThumbnailRequest {
    int size = 0;
    std::filesystem::path input;
    QString output;
};

struct UsageError {
    QString message;
};

std::variant<ThumbnailRequest, UsageError> readRequest(int argc, char** argv) {
    if (argc != 5)
        return UsageError{QStringLiteral("--thumbnail takes SIZE, INPUT and OUTPUT")};
    const std::string_view sizeText = argv[2];
    int size = 0;
    const auto [end, error] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (error != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 ||
        size > largestSize)
        return UsageError{QStringLiteral("SIZE must be a number of pixels from 1 to %1, not '%2'")
                              .arg(largestSize)
                              .arg(QString::fromLocal8Bit(argv[2]))};
    return ThumbnailRequest{size, argv[3], QFile::decodeName(argv[4])};
}

void say(std::ostream& err, const QString& text) {
    err << terminalSafe(QStringLiteral("paginox-desk: ") + text).toStdString() << '\n';
}

QString named(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// Writes into OUTPUT itself: a thumbnail service may have made the file and read back the very
// file it made, which a new file renamed over its path would leave empty. A picture that cannot
// be written whole is removed, so that no half PNG stays behind. The PNG is made in memory
// first: the PNG library says its own word on stderr when the file takes no more, and only the
// program's line is to be read there.
bool writePng(const QImage& picture, const QString& output, std::ostream& err) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(picture)) {
        say(err, QStringLiteral("cannot write %1: %2").arg(output, writer.errorString()));
        return false;
    }
    QFile file(output);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        say(err, QStringLiteral("cannot write %1: %2").arg(output, file.errorString()));
        return false;
    }
    // A write cut short says why only when the rest is tried.
    const QByteArray& bytes = png.data();
    qint64 done = 0;
    for (qint64 wrote = 0; done < bytes.size(); done += wrote)
        if ((wrote = file.write(bytes.constData() + done, bytes.size() - done)) <= 0)
            break;
    const bool written = done == bytes.size() && file.flush();
    // Closing forgets why a write failed.
    QString reason = file.errorString();
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    if (written)
        reason = file.errorString();
    // A device or a pipe named as OUTPUT is not ours to remove.
    if (QFileInfo(output).isFile())
        QFile::remove(output);
    say(err, QStringLiteral("cannot write %1: %2").arg(output, reason));
    return false;
}

} // namespace

bool asksForThumbnail(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == option;
}

int runThumbnail(int argc, char** argv, std::ostream& err) {
    const auto request = readRequest(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&request)) {
        say(err, error->message);
        err << usage;
        return 2;
    }
    // The core application alone: it knows where the executable and its pictures lie. The
    // pictures are drawn without a GUI application, so no window system is asked for anything.
    QCoreApplication application(argc, argv);
    // A preview that does not decode is no failure: the release picture stands in for it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    const auto& [size, input, output] = std::get<ThumbnailRequest>(request);
    const InspectionOutcome outcome = inspectFile(input);
    if (const auto* failure = std::get_if<InspectionFailure>(&outcome)) {
        // The reason says that the file cannot be read, and why.
        say(err, named(input) + QStringLiteral(": ") + QString::fromStdString(failure->reason));
        return 1;
    }
    const auto& facts = std::get<DocumentFacts>(outcome);
    if (!facts.isDocument) {
        say(err, named(input) + QStringLiteral(": ") +
                     (facts.notWhatItsNameSays
                          ? QStringLiteral("not what its name says: ") +
                                QString::fromStdString(reasonText(*facts.notWhatItsNameSays))
                          : QStringLiteral("not an InDesign document")));
        return 1;
    }
    const QImage picture = thumbnailPicture(input, facts, size);
    // PNG is Qt's own, but its writer would first load every installed image plugin, with its
    // libraries, to ask whether it writes PNG.
    QCoreApplication::setLibraryPaths({});
    return writePng(picture, output, err) ? 0 : 1;
}

} // namespace paginox
