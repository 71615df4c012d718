#include "document_builder.h"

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

TEST(LinkedFile, isLookedForWhereAPersonWouldLook) {
    TemporaryDirectory dir;
    const auto document = dir.path() / "job" / "a.indd";
    touch(document);
    touch(dir.path() / "job" / "Links" / "Photo A.jpg");
    touch(dir.path() / "job" / "Photo A.jpg");
    touch(dir.path() / "job" / "Beside.tif");
    touch(dir.path() / "elsewhere" / "Recorded.psd");

    const std::string recorded = "file://" + (dir.path() / "elsewhere" / "Recorded.psd").string();
    EXPECT_EQ(findLinkedFile(recorded, document), dir.path() / "elsewhere" / "Recorded.psd");
    // Links/ comes before the document's own folder.
    EXPECT_EQ(findLinkedFile("file:///C:/Users/a/Photo%20A.jpg", document),
              dir.path() / "job" / "Links" / "Photo A.jpg");
    EXPECT_EQ(findLinkedFile("file://server/share/Beside.tif", document),
              dir.path() / "job" / "Beside.tif");
    EXPECT_EQ(findLinkedFile("file:///Volumes/Work/Missing.psd", document), std::nullopt);
    // A name decoded from escapes does not lead out of the folders looked in.
    EXPECT_EQ(findLinkedFile("file://server/..%2Felsewhere%2FRecorded.psd", document),
              std::nullopt);
}

TEST(CheckLinks, setsWhatWasFoundThroughTheLookup) {
    std::vector<LinkedFile> links = {{"file://server/share/x.psd", std::nullopt},
                                     {"file://server/share/y.psd", std::nullopt}};
    checkLinks(links, "/jobs/a.indd", [](const std::filesystem::path& path) {
        return path == std::filesystem::path("/jobs/Links/y.psd");
    });
    EXPECT_EQ(links[0].found, std::nullopt);
    EXPECT_EQ(links[1].found, std::filesystem::path("/jobs/Links/y.psd"));
}

} // namespace
} // namespace paginox
