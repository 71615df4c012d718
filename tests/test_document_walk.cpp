/*
 * Checks which files walkDocuments lists beneath a folder, and in what order. Each test lays out a
 * small tree in a temporary directory with touch and compares the entries, mostly through walked,
 * which turns them into relative paths. Files count by their extension or, when they have none, by
 * their first bytes. Links, folders that cannot be listed and cancellation have tests of their
 * own.
 */
#include "document_builder.h"

#include <paginox/document_walk.h>

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

using paginox::walkDocuments;
using paginox::testing::TemporaryDirectory;

namespace fs = std::filesystem;

namespace {

// Unlike the shell command, this writes a document's bytes whatever the name, so "notes.pdf" below
// is passed over for its extension and not for its contents.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    paginox::testing::DocumentBuilder::littleEndian(8).writeTo(path.parent_path(),
                                                               path.filename().string());
}

// The walk's entries as paths relative to the walked folder; unreadable ones marked with "!".
std::vector<std::string> walked(const fs::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : walkDocuments(folder).entries) {
        // The relative path is worked out from the text alone, so a link appears under its own
        // name and not under its target's.
        const std::string path = entry.path.lexically_relative(folder).generic_string();
        paths.push_back(entry.unreadable ? "!" + path : path);
    }
    return paths;
}

// Paths are ordered folder by folder, not as plain strings: "sub/z.indd" comes before
// "sub-two/x.indd" because "sub" sorts before "sub-two", although '-' sorts before '/'. Capitals
// come before small letters.
TEST(DocumentWalk, listsTheDocumentsBeneathAFolderInPathOrder) {
    TemporaryDirectory dir;
    const fs::path& top = dir.path();
    for (const char* name :
         {"b.indd", "a.INDT", "B.indd", "notes.pdf", "indd", "sub/z.indd", "sub/deeper/y.Indd",
          "sub.indd", "sub-two/x.indd", ".hidden.indd", ".git/w.indd", "sub/.cache/v.indd"})
        touch(top / name);
    // A folder named like a document is walked into and not listed itself.
    fs::create_directory(top / "folder.indd");
    touch(top / "folder.indd" / "inner.indd");

    // "indd" has no extension and starts with the document header.
    EXPECT_EQ(walked(top), (std::vector<std::string>{
                               "B.indd", "a.INDT", "b.indd", "folder.indd/inner.indd", "indd",
                               "sub/deeper/y.Indd", "sub/z.indd", "sub-two/x.indd", "sub.indd"}));
}

TEST(DocumentWalk, takesFilesWithoutAnExtensionThatStartWithTheDocumentHeader) {
    TemporaryDirectory dir;
    const fs::path& top = dir.path();
    touch(top / "attachment");
    touch(top / "mail/Report for Monday");
    touch(top / "saved.eml"); // a document's bytes under another extension
    // Neither file has an extension, so their contents decide: one starts with other text, the
    // other has no bytes to compare.
    std::ofstream(top / "README") << "not a document\n";
    std::ofstream(top / "empty");
    fs::create_symlink("attachment", top / "alias");
    // If the walk entered this link, the report in "mail" would be listed twice.
    fs::create_directory_symlink("mail", top / "inbox");

    EXPECT_EQ(walked(top),
              (std::vector<std::string>{"alias", "attachment", "mail/Report for Monday"}));
}

TEST(DocumentWalk, followsNoLinkToAFolderSoThatALoopEnds) {
    TemporaryDirectory dir;
    const fs::path& top = dir.path();
    touch(top / "sub/a.indd");
    fs::create_directory_symlink("..", top / "sub/up");
    fs::create_directory_symlink(".", top / "self");
    // The name ends like a document's, but the link leads to a folder, so it is neither listed nor
    // entered.
    fs::create_directory_symlink("sub", top / "linked.indd");
    fs::create_symlink("sub/a.indd", top / "alias.indd");
    fs::create_symlink("nowhere.indd", top / "broken.indd");

    // Links to documents stay, the broken one to be found unreadable when it is read.
    EXPECT_EQ(walked(top), (std::vector<std::string>{"alias.indd", "broken.indd", "sub/a.indd"}));
}

TEST(DocumentWalk, aFolderThatCannotBeListedIsAnUnreadableEntry) {
    TemporaryDirectory dir;
    const auto walk = walkDocuments(dir.path() / "missing");
    ASSERT_EQ(walk.entries.size(), 1u);
    EXPECT_EQ(walk.entries[0].path, dir.path() / "missing");
    ASSERT_TRUE(walk.entries[0].unreadable);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(walk.entries[0].unreadable->rfind("cannot be read: ", 0), 0u);
}

TEST(DocumentWalk, endsAsCancelledWhenTheYieldPointSaysSo) {
    TemporaryDirectory dir;
    touch(dir.path() / "a.indd");
    touch(dir.path() / "sub/b.indd");
    // Counts how often the yield point is asked. The first answer is true and the second false, so
    // a count of 2 shows that the walk did not ask again after being told to stop.
    int asked = 0;
    // Goes on into the top folder, then stops before its subfolder.
    const auto walk = walkDocuments(dir.path(), [&asked] { return ++asked == 1; });
    EXPECT_TRUE(walk.cancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(walkDocuments(dir.path()).cancelled);
}

} // namespace
