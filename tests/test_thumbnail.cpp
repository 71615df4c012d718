/*
 * Runs the desktop program with --thumbnail as a separate process and judges it by its exit
 * status, its standard error and the PNG it leaves. The inputs are real documents, files built in
 * a temporary folder and files cut short. A picture is expected to be either the preview stored in
 * the input, with a badge in the release's colour, or the release picture without a badge.
 * Pictures are compared by region, so that the badge at the bottom and the mark in the top left
 * corner can be judged apart from the rest. The last tests cover refused inputs, outputs that
 * cannot be written, wrong arguments and a run under a sandbox's conditions.
 */
#include "object_document.h"
#include "program_run.h"

#include <paginox/file_reading.h>
#include <paginox/release_tiles.h>
#include <paginox/xmp_details.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using paginox::testing::DocumentBuilder;
using paginox::testing::ObjectDocument;
using paginox::testing::ProgramRun;
using paginox::testing::runProgram;
using paginox::testing::TemporaryDirectory;
using paginox::testing::withoutWindowSystem;
namespace fs = std::filesystem;

namespace {

const fs::path realDocuments = PAGINOX_REAL_DOCUMENTS;

// The expected colours come from the release tiles themselves, looked up by picture name, so a
// tile with a new colour needs no change here.
QRgb colourOf(const char* picture) {
    return paginox::releaseTileOf(picture).colour;
}
// These two are set when the program starts, in the order they are written. The table of real
// documents copies them, so it has to stay below them.
const QRgb cc2018 = colourOf("cc2018.tif");
const QRgb cs6 = colourOf("cs6.tif");

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Unless a test passes its own environment, the program runs in the one withoutWindowSystem gives.
ProgramRun thumbnail(int size, const fs::path& input, const fs::path& output,
                     const QProcessEnvironment& environment = withoutWindowSystem()) {
    return runProgram(PAGINOX_DESK_EXECUTABLE,
                      {"--thumbnail", QString::number(size), text(input), text(output)},
                      environment);
}

// The document's first page preview as the XMP stores it, decoded.
QImage storedPreview(const fs::path& document) {
    // A null image means that the document holds no preview. Otherwise the first entry the reader
    // returns must be page 1, or the test fails here.
    const paginox::PagePreviews previews = paginox::readPagePreviews(document);
    if (previews.pages.empty())
        return {};
    EXPECT_EQ(previews.pages.front().page, 1);
    // fromBase64 skips characters outside the base64 alphabet, so line breaks left in the stored
    // text do no harm.
    return QImage::fromData(
        QByteArray::fromBase64(QByteArray::fromStdString(previews.pages.front().image)), "JPEG");
}

// Shrinks a picture until its longer side is size, but never enlarges it: at 128 a picture of 300
// x 200 becomes 128 x 85, while one of 100 x 60 comes back unchanged.
QImage scaledToFit(const QImage& picture, int size) {
    if (std::max(picture.width(), picture.height()) <= size)
        return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The upper part of a picture, which the badge in the bottom corner leaves alone.
QRect aboveTheBadge(const QImage& picture) {
    // For a height of 256 this is rows 0 to 178. The bottom quarter begins at row 192, so the rows
    // between belong to neither region.
    return QRect(0, 0, picture.width(), picture.height() * 7 / 10);
}

// The height is what remains below top, so that rounding loses no row: of 85 rows, top is 63 and
// the region has 22.
QRect bottomQuarter(const QImage& picture) {
    const int top = picture.height() * 3 / 4;
    return QRect(0, top, picture.width(), picture.height() - top);
}

// The mean difference of the colour channels over the region, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b, const QRect& region) {
    // Both pictures must cover the region, since pixels are read at the same coordinates in each;
    // callers make sure that the sizes agree first. An empty region gives 0 / 0, which is not a
    // number and fails the comparison it is used in.
    double sum = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * region.width() * region.height());
}

// The share of the whole picture's pixels that lie in the region and have the colour.
double shareOfColour(const QImage& picture, const QRect& region, QRgb colour) {
    // The differences of the three channels are added before they are compared with 24, so a pixel
    // 8 off in each channel still counts and one 9 off in each does not. This lets smoothed or
    // slightly rounded colours pass.
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <=
                24)
                ++count;
        }
    // The divisor is the whole picture, not the region: a bottom quarter filled with the colour
    // gives about 0.25, not 1.
    return double(count) / (picture.width() * picture.height());
}

int longerSide(const QImage& picture) {
    return std::max(picture.width(), picture.height());
}

// The badge: a patch of the release's colour low in the picture, no larger than a sixth of it.
void expectBadge(const QImage& picture, QRgb colour) {
    // A picture of 128 x 85 has 10880 pixels, so between 218 and 1813 of them must have the
    // colour. The lower limit keeps a few stray pixels from passing as a badge.
    const double badge = shareOfColour(picture, bottomQuarter(picture), colour);
    EXPECT_GT(badge, 0.02);
    EXPECT_LE(badge, 1.0 / 6);
}

// No badge: the bottom of the picture holds nothing of the release's colour.
void expectNoBadge(const QImage& picture, QRgb colour) {
    // Not quite zero: in a picture of 181 x 256, up to 46 pixels may come near the colour by
    // chance.
    EXPECT_LT(shareOfColour(picture, bottomQuarter(picture), colour), 0.001);
}

// The release picture on a plain page: a page of A4's proportions, whose middle shows the
// release's colour.
void expectReleasePage(const QImage& picture, int size, QRgb colour) {
    // The page fills the height and its width follows from A4's ratio of 1 to the square root of
    // 2: a size of 256 gives 181, and the tolerance of 1 covers rounding either way.
    EXPECT_EQ(picture.height(), size);
    EXPECT_NEAR(picture.width(), size / std::sqrt(2.0), 1);
    EXPECT_GT(shareOfColour(picture, aboveTheBadge(picture), colour), 0.05);
    // Samples one pixel in the middle of the top margin, at row 21 of 256, which must be pure
    // white. QColor ignores the alpha of a QRgb, so only the colour is compared.
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 12)), QColor(Qt::white));
}

// GoogleTest makes a new fixture for each test, so each has a temporary folder of its own. Some
// tests count the entries in it, and anything more written there changes their counts.
class ThumbnailTest : public ::testing::Test {
protected:
    fs::path output() const { return dir_.path() / "thumbnail.png"; }
    const fs::path& dir() const { return dir_.path(); }

    // Runs the thumbnailer; the PNG it wrote, or a null image.
    QImage thumbnailOf(const fs::path& document, int size) {
        const ProgramRun run = thumbnail(size, document, output());
        EXPECT_EQ(run.status, 0) << run.err;
        // Success must also be silent, for documents cut short as well, since they go through here
        // too.
        EXPECT_EQ(run.err, "");
        QImage picture(text(output()), "PNG");
        // The picture is in memory by now. Removing the file keeps a second run in the same test
        // from being judged by the first one's output.
        fs::remove(output());
        return picture;
    }

private:
    TemporaryDirectory dir_;
};

// --- The real documents ---

struct RealDocument {
    const char* name;
    // The colour expected in the badge, or in the middle of the page when there is no preview.
    QRgb release;
    // Chooses which of the two kinds of picture the test expects.
    bool hasPreview;
};

// clang-format off
const RealDocument realDocumentRows[] = {
    {"cc2018-test_1_page.indd",     cc2018, true},
    {"cc2018-test_multi_page.indd", cc2018, true},
    {"cc2018-test_no_preview.indd", cc2018, false},
    {"cs6-windows.indd",            cs6,    true},
};
// clang-format on

class RealDocumentThumbnail : public ThumbnailTest,
                              public ::testing::WithParamInterface<std::tuple<RealDocument, int>> {
};

// Without a preview the release picture must fill the size asked for. With one, the test scales
// the stored preview itself and compares the result with the thumbnail.
TEST_P(RealDocumentThumbnail, showsItsFirstPagePreviewNeverEnlargedOrItsReleasePicture) {
    const auto& [document, size] = GetParam();
    const fs::path path = realDocuments / document.name;
    const QImage picture = thumbnailOf(path, size);
    ASSERT_FALSE(picture.isNull());
    if (!document.hasPreview) {
        expectReleasePage(picture, size, document.release);
        expectNoBadge(picture, document.release);
        return;
    }
    expectBadge(picture, document.release);
    const QImage preview = storedPreview(path);
    ASSERT_FALSE(preview.isNull());
    const QImage expected = scaledToFit(preview, size).convertToFormat(QImage::Format_RGB32);
    // Sizes are checked with ASSERT because the comparison below reads both pictures at the same
    // coordinates.
    ASSERT_EQ(picture.size(), expected.size());
    // A preview smaller than the size asked for keeps its own size: one of 512 must come out at
    // 512 when 1024 is asked for.
    EXPECT_EQ(longerSide(picture), std::min(size, longerSide(preview)));
    // Two levels of 255 leave room for small differences in scaling. The badge is left out, as the
    // stored preview has none.
    EXPECT_LT(meanDifference(picture, expected, aboveTheBadge(picture)), 2.0);
}

// Four documents at three sizes make twelve tests.
INSTANTIATE_TEST_SUITE_P(AtTheSizesDesktopsAskFor, RealDocumentThumbnail,
                         ::testing::Combine(::testing::ValuesIn(realDocumentRows),
                                            ::testing::Values(128, 256, 1024)));

// --- Previews the XMP holds ---

QByteArray encoded(const QImage& picture, const char* format) {
    // The buffer writes straight into bytes, which is declared first and so outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A new QImage has undefined pixels until it is filled.
QImage filled(QSize size, Qt::GlobalColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The format is only the label written into the XMP. It may contradict the bytes, and one of the
// cases below relies on that.
struct StoredPreview {
    int page;
    const char* format;
    QByteArray bytes;
};

// A page preview's base64, broken into lines as the XMP stores it.
std::string base64Lines(const QByteArray& bytes) {
    const QByteArray text = bytes.toBase64();
    std::string lines;
    // The last piece may be shorter: 300 characters give lines of 76, 76, 76 and 72. Each line,
    // the last too, ends in XML's character reference for a line feed, and no bytes give an empty
    // string.
    for (qsizetype start = 0; start < text.size(); start += 76)
        lines += text.mid(start, 76).toStdString() + "&#xA;";
    return lines;
}

// Items keep the order of the list, which lets a test put page 2 before page 1. Nothing is
// escaped, so a format must hold no XML markup.
std::string packetWith(const std::vector<StoredPreview>& previews) {
    std::string items;
    for (const StoredPreview& preview : previews)
        items += "     <rdf:li rdf:parseType=\"Resource\">\n"
                 "      <xmpTPg:PageNumber>" +
                 std::to_string(preview.page) +
                 "</xmpTPg:PageNumber>\n"
                 "      <xmpGImg:format>" +
                 std::string(preview.format) +
                 "</xmpGImg:format>\n"
                 "      <xmpGImg:image>" +
                 base64Lines(preview.bytes) +
                 "</xmpGImg:image>\n"
                 "     </rdf:li>\n";
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
           "    xmlns:xmpTPg=\"http://ns.adobe.com/xap/1.0/t/pg/\"\n"
           "    xmlns:xmpGImg=\"http://ns.adobe.com/xap/1.0/g/img/\">\n"
           "   <xmp:PageInfo>\n"
           "    <rdf:Seq>\n" +
           items +
           "    </rdf:Seq>\n"
           "   </xmp:PageInfo>\n"
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

// An InDesign CC 2018 document whose XMP holds the previews.
fs::path documentWith(const fs::path& dir, const std::vector<StoredPreview>& previews) {
    return ObjectDocument(DocumentBuilder::littleEndian(13), 2)
        .xmpObject(packetWith(previews))
        .pad()
        .writeTo(dir, "previews.indd");
}

// The preview must be chosen by its page number, not its position: the blue one of page 2 comes
// first and the red one of page 1 second.
TEST_F(ThumbnailTest, takesTheFirstPagesPreviewWhereverTheXmpListsIt) {
    const QSize landscape(300, 200);
    const fs::path document =
        documentWith(dir(), {{2, "JPEG", encoded(filled(landscape, Qt::blue), "JPEG")},
                             {1, "JPEG", encoded(filled(landscape, Qt::red), "JPEG")}});
    const QImage picture = thumbnailOf(document, 128);
    // 200 * 128 / 300 is 85.3, cut to 85.
    EXPECT_EQ(picture.size(), QSize(128, 85));
    // Had the blue preview been taken, the difference would be about (255 + 0 + 255) / 3 = 170,
    // far above the limit.
    EXPECT_LT(meanDifference(picture, filled(picture.size(), Qt::red), aboveTheBadge(picture)),
              2.0);
    expectBadge(picture, cc2018);
}

// The first field becomes the test's name, so it may hold only letters, digits and underscores.
struct UnusablePreview {
    const char* what;
    StoredPreview preview;
};

class UnusablePreviewThumbnail : public ThumbnailTest,
                                 public ::testing::WithParamInterface<UnusablePreview> {};

// Only a JPEG is decoded, whatever the XMP says the bytes are.
TEST_P(UnusablePreviewThumbnail, givesTheReleasePicture) {
    const fs::path document = documentWith(dir(), {GetParam().preview});
    const QImage picture = thumbnailOf(document, 256);
    ASSERT_FALSE(picture.isNull());
    // An unusable preview is no error: thumbnailOf has already required status 0 and an empty
    // standard error, and the picture is the one a document without a preview gets.
    expectReleasePage(picture, 256, cc2018);
    expectNoBadge(picture, cc2018);
}

// The second case has PNG bytes under a JPEG label, so trusting the label is not enough. The third
// opens with JPEG's start marker but holds plain text after it, and the fourth is a real JPEG that
// stops after 100 bytes, before its pixel data.
INSTANTIATE_TEST_SUITE_P(
    Previews, UnusablePreviewThumbnail,
    ::testing::Values(
        UnusablePreview{"aPng", {1, "PNG", encoded(filled({300, 200}, Qt::red), "PNG")}},
        UnusablePreview{"aPngCalledJpeg", {1, "JPEG", encoded(filled({300, 200}, Qt::red), "PNG")}},
        UnusablePreview{"notAPicture", {1, "JPEG", QByteArray("\xFF\xD8 these are no pixels")}},
        UnusablePreview{"aJpegCutBeforeItsPixels",
                        {1, "JPEG", encoded(filled({300, 200}, Qt::red), "JPEG").left(100)}},
        UnusablePreview{"empty", {1, "JPEG", QByteArray()}}),
    [](const auto& info) { return std::string(info.param.what); });

// No XMP object is added at all, unlike the cases above, whose XMP is there but whose preview is
// of no use.
TEST_F(ThumbnailTest, givesADocumentWithoutXmpItsReleasePicture) {
    const fs::path document =
        ObjectDocument(DocumentBuilder::bigEndian(8), 2).pad().writeTo(dir(), "plain.indd");
    const QImage picture = thumbnailOf(document, 128);
    expectReleasePage(picture, 128, cs6);
    expectNoBadge(picture, cs6);
}

// --- Documents cut short ---

// The top left corner, opposite the badge, where a document cut short is marked.
QRect topLeftCorner(const QImage& picture) {
    // A square measured on the longer side, so portrait and landscape pages get the same corner:
    // 256 * 21 / 100 gives 53 pixels.
    const int side = std::max(picture.width(), picture.height()) * 21 / 100;
    return QRect(0, 0, side, side);
}

// The part of the picture below the corner and above the badge.
QRect belowTheCorner(const QImage& picture) {
    const QRect above = aboveTheBadge(picture);
    // bottom() is the last row inside the corner, so one is added to start below it. For a height
    // of 256 and a corner of 53, the region is rows 53 to 178.
    const int top = topLeftCorner(picture).bottom() + 1;
    return QRect(0, top, picture.width(), above.bottom() + 1 - top);
}

TEST_F(ThumbnailTest, aDocumentCutShortIsMarkedInTheCornerOppositeTheBadge) {
    // Four file pages; the cut copy ends after three of them.
    const ObjectDocument whole = ObjectDocument(DocumentBuilder::bigEndian(8), 4).pad();
    const QImage wholePicture = thumbnailOf(whole.writeTo(dir(), "whole.indd"), 256);
    // The cut is made on a copy of the same document, 12288 bytes of it, so the two pictures can
    // differ only through the missing end.
    const QImage cutPicture =
        thumbnailOf(ObjectDocument(whole).cut(3 * 4096).writeTo(dir(), "cut.indd"), 256);
    ASSERT_EQ(cutPicture.size(), wholePicture.size());
    // The two limits belong together: the corner must change clearly, and the rows between corner
    // and badge must stay practically the same.
    EXPECT_GT(meanDifference(cutPicture, wholePicture, topLeftCorner(cutPicture)), 20.0);
    EXPECT_LT(meanDifference(cutPicture, wholePicture, belowTheCorner(cutPicture)), 0.5);
}

// A real document cut as a broken download leaves it: its preview, in the XMP near the end,
// is lost with the rest, so it gets the release picture of the same document without one, and
// the mark over its corner.
TEST_F(ThumbnailTest, aRealDocumentCutShortGetsItsReleasePictureMarked) {
    // The block closes the input, and the output stream is a temporary that is flushed and closed
    // at the end of its statement, so the whole cut file is on disk before the program runs.
    const fs::path cut = dir() / "cut.indd";
    {
        std::ifstream in(realDocuments / "cc2018-test_1_page.indd", std::ios::binary);
        std::string bytes(100000, '\0');
        in.read(bytes.data(), std::streamsize(bytes.size()));
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    const QImage picture = thumbnailOf(cut, 256);
    // This document is of the same release and has no preview, so its thumbnail shows what the cut
    // one should look like apart from the mark.
    const QImage withoutPreview = thumbnailOf(realDocuments / "cc2018-test_no_preview.indd", 256);
    ASSERT_EQ(picture.size(), withoutPreview.size());
    EXPECT_GT(meanDifference(picture, withoutPreview, topLeftCorner(picture)), 20.0);
    EXPECT_LT(meanDifference(picture, withoutPreview, belowTheCorner(picture)), 0.5);
}

// --- The other files of a job ---

const fs::path realInterchange = PAGINOX_REAL_INTERCHANGE;

// The first preview the reader finds in a file's XMP, decoded.
QImage carriedPreview(const fs::path& file) {
    // Both reads return a variant, and get_if gives null when it holds something other than the
    // facts or details wanted. That ends in a null image, which the caller's assertion reports.
    const auto outcome = paginox::inspectFile(file);
    const auto* facts = std::get_if<paginox::DocumentFacts>(&outcome);
    if (!facts)
        return {};
    const auto details = paginox::readFileDetails(file, *facts);
    const auto* read = std::get_if<paginox::DocumentDetails>(&details);
    if (!read || read->xmp.previews.empty())
        return {};
    return QImage::fromData(
        QByteArray::fromBase64(QByteArray::fromStdString(read->xmp.previews.front().image)),
        "JPEG");
}

// The same choice as for the real documents: hasPreview decides between the carried preview and
// the release picture.
struct RealJobFile {
    const char* name;
    bool hasPreview;
};

class RealJobFileThumbnail : public ThumbnailTest,
                             public ::testing::WithParamInterface<RealJobFile> {};

// Copied to a name without extension, as a desktop's thumbnail service copies files.
TEST_P(RealJobFileThumbnail, showsThePreviewItCarriesOrItsReleasePicture) {
    // With no extension in the name, the kind of file can be told only from its contents.
    const fs::path input = dir() / "file-to-thumbnail";
    fs::copy_file(realInterchange / GetParam().name, input);
    const QRgb release2025 = colourOf("2025.tif");
    const QImage picture = thumbnailOf(input, 256);
    ASSERT_FALSE(picture.isNull());
    if (!GetParam().hasPreview) {
        expectReleasePage(picture, 256, release2025);
        expectNoBadge(picture, release2025);
        return;
    }
    expectBadge(picture, release2025);
    // The expected preview is read from the same copy the program was given.
    const QImage preview = carriedPreview(input);
    ASSERT_FALSE(preview.isNull());
    const QImage expected = scaledToFit(preview, 256).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), expected.size());
    EXPECT_LT(meanDifference(picture, expected, aboveTheBadge(picture)), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Interchange, RealJobFileThumbnail,
                         ::testing::Values(RealJobFile{"2025-example.idml", true},
                                           RealJobFile{"2025-snippet.idms", true},
                                           RealJobFile{"2025-plain.idml", false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so 2025-example.idml becomes 2025_example_idml. The names
                             // must stay different after the replacement.
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // isalnum is undefined for negative values, which a plain
                                     // char can have, hence the cast.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// The book is no more than a header with BOOKBOOK at offset 16 and a size of two file pages, 8192
// bytes. It holds no XMP, so the release picture is all it can get.
TEST_F(ThumbnailTest, givesABookItsReleasePicture) {
    const fs::path book =
        DocumentBuilder::bigEndian(8).put(16, "BOOKBOOK").resize(2 * 4096).writeTo(dir(), "a.indb");
    const QImage picture = thumbnailOf(book, 128);
    expectReleasePage(picture, 128, cs6);
    expectNoBadge(picture, cs6);
}

// --- Files it makes no thumbnail of, and outputs it cannot write ---

struct Refusal {
    // Used as the test's name, so letters, digits and underscores only.
    const char* what;
    std::string bytes; // the input's contents
};

class RefusedInput : public ThumbnailTest, public ::testing::WithParamInterface<Refusal> {};

// The file manager keeps its own icon for these.
TEST_P(RefusedInput, writesNoOutputAndExitsWithOne) {
    const fs::path input = dir() / "copied-without-extension";
    std::ofstream(input, std::ios::binary) << GetParam().bytes;
    const ProgramRun run = thumbnail(256, input, output());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("copied-without-extension: not an InDesign document"), std::string::npos)
        << run.err;
    // The one entry is the input itself: neither an output nor a temporary file may be left beside
    // it. A default-constructed directory_iterator is the end of the range.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
}

// The last case holds the first 15 bytes of the document signature, so a file that merely begins
// like a document is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedInput,
    ::testing::Values(Refusal{"text", "Meeting notes, Tuesday\n"}, Refusal{"empty", ""},
                      Refusal{"documentHeaderCutShort",
                              std::string(paginox::testing::documentSignature.substr(0, 15))}),
    [](const auto& info) { return std::string(info.param.what); });

// A file that cannot be read gets another message than one of the wrong kind, but the same exit
// status.
TEST_F(ThumbnailTest, aMissingInputWritesNoOutputAndExitsWithOne) {
    const ProgramRun run = thumbnail(256, dir() / "gone.indd", output());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("gone.indd: cannot be read: "), std::string::npos) << run.err;
    // Said once: the reason itself starts with these words.
    EXPECT_EQ(run.err.find("cannot be read: cannot be read"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(output()));
}

TEST_F(ThumbnailTest, anOutputThatCannotBeWrittenIsNamedOnStandardErrorWithExitStatusOne) {
    const fs::path document = realDocuments / "cs6-windows.indd";
    // A regular file, used below as if it were a folder, which makes the second path impossible to
    // create.
    const fs::path file = DocumentBuilder::littleEndian(13).writeTo(dir(), "a-file");
    // Nobody, not even the superuser, makes files in /proc.
    for (const fs::path& unwritable : {dir() / "no-such-folder" / "thumbnail.png",
                                       file / "thumbnail.png", fs::path("/proc/thumbnail.png")}) {
        const ProgramRun run = thumbnail(256, document, unwritable);
        EXPECT_EQ(run.status, 1) << unwritable;
        // rfind with position 0 looks only at the start of the text, so the message must begin
        // with these words.
        EXPECT_EQ(run.err.rfind("paginox-desk: cannot write " + unwritable.string() + ": ", 0), 0)
            << run.err;
        EXPECT_FALSE(fs::exists(unwritable));
    }
}

// An equal inode before and after shows that the file was written in place and not replaced by a
// new one of the same name. The word struct is needed because the function stat hides the type of
// that name.
ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// A thumbnail service makes OUTPUT itself and reads back the file it made.
TEST_F(ThumbnailTest, writesIntoTheFileItIsGivenInPlaceAndTruncatesIt) {
    // The old content of 4 MiB is far larger than the thumbnail. Were the file not truncated, its
    // size would stay at 4 MiB and fail the limit of 1 MiB below, though a PNG with bytes left
    // over behind it may still load.
    std::ofstream(output(), std::ios::binary) << std::string(4 << 20, 'x');
    const ino_t before = inodeOf(output());
    const ProgramRun run = thumbnail(256, realDocuments / "cs6-windows.indd", output());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(inodeOf(output()), before);
    EXPECT_LT(fs::file_size(output()), std::uintmax_t(1) << 20);
    QImage picture;
    EXPECT_TRUE(picture.load(text(output()), "PNG"));
    EXPECT_EQ(longerSide(picture), 256);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
}

// A file size limit stops the write after its first kilobyte, as a full disk would stop it.
TEST_F(ThumbnailTest, aWriteThatFailsHalfWayLeavesNoFile) {
    // The output exists beforehand, so the test also shows that a file the program was given is
    // removed when the write fails.
    std::ofstream(output(), std::ios::binary) << "";
    // Ignoring XFSZ makes a write past the limit return an error instead of killing the process,
    // and both the ignored signal and the limit survive exec. The first argument after the script
    // becomes $0, here the program, and the rest become its arguments.
    const ProgramRun run =
        runProgram("sh", {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                          PAGINOX_DESK_EXECUTABLE, "--thumbnail", "1024",
                          text(realDocuments / "cc2018-test_multi_page.indd"), text(output())});
    EXPECT_EQ(run.status, 1);
    // The program's line alone: no word of the PNG library's before it.
    EXPECT_EQ(run.err.rfind("paginox-desk: cannot write " + output().string() + ": ", 0), 0u)
        << run.err;
    // One line feed, together with the start checked above, means that the message is the only
    // line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(fs::exists(output()));
}

TEST_F(ThumbnailTest, aWrongSizeIsAUsageError) {
    const fs::path document = realDocuments / "cs6-windows.indd";
    // Zero, a negative number, a word, a number with a unit behind it and one too large. All give
    // status 2, which sets wrong usage apart from the 1 of a failed run.
    for (const char* size : {"0", "-5", "big", "256px", "100000"}) {
        const ProgramRun run = runProgram(PAGINOX_DESK_EXECUTABLE,
                                          {"--thumbnail", size, text(document), text(output())});
        EXPECT_EQ(run.status, 2) << size;
        EXPECT_NE(run.err.find("SIZE"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(output()));
    }
    // Leaving out the output path is a usage error too.
    EXPECT_EQ(runProgram(PAGINOX_DESK_EXECUTABLE, {"--thumbnail", "256", text(document)}).status,
              2);
}

// --- Where thumbnailers run ---

bool networkNamespacesAllowed() {
    // Tries the very options the test needs on a command that does nothing. Mapping the user to
    // root in a new user namespace is what lets an ordinary user make a network namespace.
    return runProgram("unshare", {"-rn", "true"}).status == 0;
}

// As a file manager's sandbox starts it: no display and no platform chosen, a home it cannot
// write, no caches or runtime folder, a temporary folder of its own, and no network where this
// machine lets a test take it away.
TEST_F(ThumbnailTest, runsWithoutDisplayHomeOrNetworkAndWritesNothingButItsOutput) {
    // Home, temporary files and output get a folder each, so that the checks at the end can tell
    // where something was written.
    const fs::path home = dir() / "home", temporary = dir() / "tmp", out = dir() / "out";
    for (const fs::path& folder : {home, temporary, out})
        fs::create_directory(folder);
    // The folder can be read and entered but not written. The superuser is not held back by this,
    // which is why the test also checks that it stays empty.
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
    QProcessEnvironment environment = withoutWindowSystem();
    // Taken out of the environment so that the program has to manage without a platform chosen for
    // it or any of these folders named.
    for (const char* name :
         {"QT_QPA_PLATFORM", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    environment.insert("HOME", text(home));
    environment.insert("TMPDIR", text(temporary));
    const fs::path document = dir() / "gnome-desktop-file-to-thumbnail";
    fs::copy_file(realDocuments / "cc2018-test_1_page.indd", document);
    const QStringList arguments{"--thumbnail", "256", text(document), text(out / "t.png")};

    const bool isolated = networkNamespacesAllowed();
    // The test still runs and checks everything else, and this line tells the reader of the log
    // that the network was there.
    if (!isolated)
        std::cerr << "Run with the network: this machine does not allow `unshare -rn`.\n";
    // unshare takes its own options first, then the program and the program's arguments, and it
    // hands the environment on.
    const ProgramRun run =
        isolated ? runProgram("unshare", QStringList{"-rn", PAGINOX_DESK_EXECUTABLE} + arguments,
                              environment)
                 : runProgram(PAGINOX_DESK_EXECUTABLE, arguments, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(QImage(text(out / "t.png"), "PNG").isNull());
    // Exactly one entry, the thumbnail: nothing else may appear beside it, and the home and
    // temporary folders must be empty when the program has ended.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(temporary));
    fs::permissions(home, fs::perms::owner_all);
}

} // namespace
