#include "document_builder.h"
#include "object_document.h"

#include <paginox/folder_listings.h>
#include <paginox/link_lookup.h>

#include <gtest/gtest.h>

#include <fstream>

namespace paginox {
namespace {

using testing::TemporaryDirectory;

struct LocalPathCase {
    const char* url;
    std::optional<std::string> path;
};

class LocalPath : public ::testing::TestWithParam<LocalPathCase> {};

TEST_P(LocalPath, isTakenOnlyFromLinksThatNameThisMachine) {
    const auto path = localPathOf(GetParam().url);
    EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, GetParam().path);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Links, LocalPath, ::testing::Values(
    LocalPathCase{"file:///home/a/Photo%20A%2B.jpg", "/home/a/Photo A+.jpg"},
    LocalPathCase{"file:///Volumes/Work/Code.psd", "/Volumes/Work/Code.psd"},
    LocalPathCase{"FILE://localhost/srv/x.ai", "/srv/x.ai"},
    LocalPathCase{"/srv/plain path.tif", "/srv/plain path.tif"},
    LocalPathCase{"file://server/share/x.psd", std::nullopt},
    LocalPathCase{"file:///C:/Users/a/Code.psd", std::nullopt},
    LocalPathCase{"file:///c%3A/Users/a/Code.psd", std::nullopt},
    LocalPathCase{"C:\\Users\\a\\Code.psd", std::nullopt},
    LocalPathCase{"http://example.com/x.jpg", std::nullopt},
    LocalPathCase{"file:///tmp/a%00b", std::nullopt}));
// clang-format on

TEST(LinkFileName, isTheLastPartOfWindowsAndUrlPaths) {
    EXPECT_EQ(linkFileName("file:///C:/Users/a/Photo%20A.jpg"), "Photo A.jpg");
    EXPECT_EQ(linkFileName("C:\\Users\\a\\Code.psd"), "Code.psd");
    EXPECT_EQ(linkFileName("file://server/share/"), "");
}

void touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// A job folder as a person receives it: the document, Links/, other folders and files beside
// it, in the case their maker gave them; and a file elsewhere.
class JobFolder : public ::testing::Test {
protected:
    JobFolder() {
        touch(document);
        for (const char* file : {"job/Links/Photo A.jpg", "job/Photo A.jpg", "job/BESIDE.TIF",
                                 "job/images/Shot.png", "job/LAYOUT/Logo.AI", "job/Links/twin.png",
                                 "job/Links/TWIN.png", "elsewhere/Recorded.psd"})
            touch(dir.path() / file);
        std::filesystem::create_directories(job / "Links" / "Folder.jpg");
    }

    std::optional<std::filesystem::path>
    found(const std::string& url, const FileLookup& lookup = findFileIgnoringCase) const {
        LinkedFile link{url, std::nullopt, {}};
        findLinkedFile(link, document, lookup);
        return link.found;
    }

    TemporaryDirectory dir;
    const std::filesystem::path job = dir.path() / "job";
    const std::filesystem::path document = job / "a.indd";
};

TEST_F(JobFolder, holdsTheLinkedFilesWhereAPersonWouldLook) {
    const std::string recorded = "file://" + (dir.path() / "elsewhere" / "Recorded.psd").string();
    const struct {
        std::string url;
        std::optional<std::filesystem::path> found;
    } cases[] = {
        {recorded, dir.path() / "elsewhere" / "Recorded.psd"},
        // Links/ comes before the document's own folder.
        {"file:///C:/Users/a/Photo%20A.jpg", job / "Links" / "Photo A.jpg"},
        {"file:///C:/Users/a/photo%20a.JPG", job / "Links" / "Photo A.jpg"},
        {"file://server/share/beside.tif", job / "BESIDE.TIF"},
        // A folder beside the document named like the one the link was recorded in.
        {"file:C:/Work/images/Shot.png", job / "images" / "Shot.png"},
        {"C:\\Work\\layout\\logo.ai", job / "LAYOUT" / "Logo.AI"},
        // Of names that differ only in case, the first in name order.
        {"file:///C:/Users/a/Twin.png", job / "Links" / "TWIN.png"},
        {"file:///Volumes/Work/Missing.psd", std::nullopt},
        {"file:///Volumes/Work/folder.JPG", std::nullopt},
        // Names decoded from escapes do not lead out of the folders looked in.
        {"file://server/..%2Felsewhere%2FRecorded.psd", std::nullopt},
        {"file://server/..%2F..%2Felsewhere/Recorded.psd", std::nullopt},
    };
    // Looked up on disk each time, and through listings each folder is listed once for, asked
    // twice so that the second answers come from the listings.
    FolderListings listings;
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(found(url), expected) << url;
        EXPECT_EQ(found(url, listings.lookup()), expected) << url << " (listed)";
        EXPECT_EQ(found(url, listings.lookup()), expected) << url << " (listed again)";
    }
}

TEST_F(JobFolder, tellsWhereAMissingLinkWasLookedFor) {
    LinkedFile gone{"file:///Volumes/Work/images/gone.tif", std::nullopt, {}};
    findLinkedFile(gone, document);
    EXPECT_EQ(gone.found, std::nullopt);
    EXPECT_EQ(gone.lookedIn, (std::vector<std::filesystem::path>{
                                 "/Volumes/Work/images/gone.tif", job / "Links" / "gone.tif",
                                 job / "images" / "gone.tif", job / "gone.tif"}));

    // A recorded path in the document's own folder is looked in once; a found link's places end
    // where it was found.
    LinkedFile beside{"file://" + (job / "Photo A.jpg").string(), std::nullopt, {}};
    findLinkedFile(beside, document);
    EXPECT_EQ(beside.found, job / "Links" / "Photo A.jpg");
    EXPECT_EQ(beside.lookedIn, std::vector<std::filesystem::path>{job / "Links" / "Photo A.jpg"});
    LinkedFile gonePlain{"file://" + (job / "Gone.psd").string(), std::nullopt, {}};
    findLinkedFile(gonePlain, document);
    EXPECT_EQ(gonePlain.lookedIn,
              (std::vector<std::filesystem::path>{job / "Links" / "Gone.psd",
                                                  job / "job" / "Gone.psd", job / "Gone.psd"}));
}

TEST_F(JobFolder, namesWholePathsWhenTheDocumentIsGivenByARelativeOne) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    LinkedFile gone{"file:///C:/Users/a/images/gone.tif", std::nullopt, {}};
    findLinkedFile(gone, "job/a.indd");
    LinkedFile found{"file:///C:/Users/a/Photo%20A.jpg", std::nullopt, {}};
    findLinkedFile(found, "job/a.indd");
    std::filesystem::current_path(before);
    EXPECT_EQ(gone.lookedIn,
              (std::vector<std::filesystem::path>{job / "Links" / "gone.tif",
                                                  job / "images" / "gone.tif", job / "gone.tif"}));
    EXPECT_EQ(found.found, job / "Links" / "Photo A.jpg");
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PDF whose first packet is that of a picture placed in it, before its own; the toolkit has
// no handler for PDF and takes the first packet it finds.
std::string pdfWithPictureFirst(const std::string& documentId, const std::string& instanceId) {
    return "%PDF-1.4\n3 0 obj\n<< /Type /Metadata /Subtype /XML >>\nstream\n" +
           testing::xmpPacketOfSave("xmp.did:picture", "xmp.iid:picture") +
           "\nendstream\nendobj\n2 0 obj\n<< /Type /Metadata /Subtype /XML >>\nstream\n" +
           testing::xmpPacketOfSave(documentId, instanceId) +
           "\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

struct ChangeCase {
    const char* what;
    std::string bytes; // the file found, as it is now
    std::optional<std::uint64_t> placedSize;
    std::string placedInstanceId;
    std::string placedDocumentId;
    std::optional<bool> changed;
};

class ChangeSincePlaced : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeSincePlaced, isToldByTheRecordedSizeOrSaveAndOtherwiseUnknown) {
    const ChangeCase& change = GetParam();
    TemporaryDirectory dir;
    const std::filesystem::path file = dir.path() / "Links" / "picture";
    write(file, change.bytes);
    LinkedFile link{"file:///C:/Job/picture", std::nullopt, {}};
    link.placedSize = change.placedSize;
    link.placedInstanceId = change.placedInstanceId;
    link.placedDocumentId = change.placedDocumentId;
    findLinkedFile(link, dir.path() / "a.idml");
    EXPECT_EQ(link.found, file);
    EXPECT_EQ(link.changed, change.changed);
}

const std::string placedJpeg =
    testing::jpegCarrying(testing::xmpPacketOfSave("xmp.did:1", "xmp.iid:1"));

INSTANTIATE_TEST_SUITE_P(
    Links, ChangeSincePlaced,
    ::testing::Values(
        // IDML packages record the size: "0~6bfc" and "file 129767622980000000 27644".
        ChangeCase{"sizeAsPlaced", std::string(27644, 'x'), 27644, "", "", false},
        ChangeCase{"sizeChanged", std::string(27645, 'x'), 27644, "", "", true},
        // Documents record the save placed; the file's own XMP names its current one.
        ChangeCase{"saveAsPlaced", placedJpeg, std::nullopt, "xmp.iid:1", "xmp.did:1", false},
        ChangeCase{"savedAgain", placedJpeg, std::nullopt, "xmp.iid:0", "xmp.did:1", true},
        ChangeCase{"nothingRecorded", placedJpeg, std::nullopt, "", "", std::nullopt},
        ChangeCase{"fileWithoutXmp", "just bytes", std::nullopt, "xmp.iid:0", "xmp.did:1",
                   std::nullopt},
        // A packet found by scanning counts only where it is the placed document's.
        ChangeCase{"scannedPacketOfThePlacedDocument",
                   "%PDF-1.4\n" + testing::xmpPacketOfSave("xmp.did:1", "xmp.iid:2"), std::nullopt,
                   "xmp.iid:1", "xmp.did:1", true},
        ChangeCase{"scannedPacketOfAPictureInside", pdfWithPictureFirst("xmp.did:1", "xmp.iid:1"),
                   std::nullopt, "xmp.iid:1", "xmp.did:1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CheckLinks, leavesEmbeddedLinksAloneAndCountsThemNotMissing) {
    std::vector<LinkedFile> links = {{"file:///C:/Job/inside.psd", std::nullopt, {}},
                                     {"file:///C:/Job/outside.psd", std::nullopt, {}}};
    links[0].embedded = true;
    int lookups = 0;
    checkLinks(links, "/jobs/a.idml",
               [&](const std::filesystem::path&, const std::filesystem::path&) {
                   ++lookups;
                   return std::optional<std::filesystem::path>();
               });
    EXPECT_TRUE(links[0].lookedIn.empty());
    EXPECT_FALSE(isMissingLink(links[0]));
    EXPECT_TRUE(isMissingLink(links[1]));
    EXPECT_EQ(lookups, int(links[1].lookedIn.size()));
}

TEST(CheckLinks, setsWhatWasFoundThroughTheLookup) {
    std::vector<LinkedFile> links = {{"file://server/share/x.psd", std::nullopt, {}},
                                     {"file://server/share/y.psd", std::nullopt, {}}};
    checkLinks(links, "/jobs/a.indd",
               [](const std::filesystem::path& folder,
                  const std::filesystem::path& relative) -> std::optional<std::filesystem::path> {
                   if (folder / relative == "/jobs/Links/y.psd")
                       return folder / relative;
                   return std::nullopt;
               });
    EXPECT_EQ(links[0].found, std::nullopt);
    EXPECT_EQ(links[1].found, std::filesystem::path("/jobs/Links/y.psd"));
}

} // namespace
} // namespace paginox
