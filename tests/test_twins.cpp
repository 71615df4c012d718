// Twins: a document and its IDML export side by side in a job folder, found by their XMP.
#include "document_builder.h"
#include "interchange_builder.h"
#include "object_document.h"
#include "xmp_fixture.h"

#include <paginox/file_reading.h>
#include <paginox/twin_finder.h>

#include <gtest/gtest.h>

namespace paginox {
namespace {

namespace fs = std::filesystem;
using testing::designmapOf;
using testing::document2024;
using testing::TemporaryDirectory;
using testing::writePackage;
using testing::xmpPacketOfSave;

const fs::path realFiles = PAGINOX_REAL_INTERCHANGE;

// The packet becomes part of the document itself, while writeIdml() stores it as a file of its own
// in the package. Giving both the same packet makes a pair of the same save.
void writeDocument(const fs::path& folder, const std::string& name, const std::string& packet) {
    document2024(packet).pad().writeTo(folder, name);
}

void writeIdml(const fs::path& folder, const std::string& name, const std::string& packet) {
    writePackage(folder / name, {{"mimetype", testing::idmlMimetype, true},
                                 {"designmap.xml", designmapOf("19.0.1.205")},
                                 {"META-INF/metadata.xml", packet}});
}

// Takes the long way through the reading with details, where findTwin() is asked directly in later
// tests. This also covers that the twin reaches the details of both kinds of file.
std::optional<Twin> twinRead(const fs::path& file) {
    MachineLookups lookups;
    // Finds nothing for whatever is looked up, so that the result does not depend on the files of
    // the machine running the test.
    lookups.file = [](const fs::path&, const fs::path&) { return std::optional<fs::path>(); };
    const FileReading reading = readFileWithDetails(file, {}, lookups);
    EXPECT_TRUE(reading.details && std::holds_alternative<DocumentDetails>(*reading.details));
    return std::get<DocumentDetails>(*reading.details).twin;
}

// One pair of files, given by their XMP packets, and the verdict expected from either side.
struct PairCase {
    const char* name;
    std::string documentPacket;
    std::string idmlPacket;
    // How the IDML's save stands to the document's, and the document's to the IDML's.
    TwinSave idmlSave;
    // Mirrors idmlSave: Earlier on one side is Later on the other, while Same and Other read alike
    // from both.
    TwinSave documentSave;
};

class TwinPairs : public ::testing::TestWithParam<PairCase> {};

// Asks for the twin from each side in turn. The companion file "._brochure.idml" carries the
// document's own packet, so if it were counted it would pass for an export of the same save and
// displace brochure.idml in the cases where the two saves differ.
TEST_P(TwinPairs, eachNamesTheOtherAndHowItsSaveStands) {
    const PairCase& pair = GetParam();
    TemporaryDirectory job;
    writeDocument(job.path(), "brochure.indd", pair.documentPacket);
    writeIdml(job.path(), "brochure.idml", pair.idmlPacket);
    // Files of neither kind, and a Mac's companion file, are no twins.
    writeIdml(job.path(), "._brochure.idml", pair.documentPacket);
    testing::writeFile(job.path() / "brochure.pdf", "%PDF-1.4");

    const auto idml = twinRead(job.path() / "brochure.indd");
    // ASSERT ends the test here when no twin was found, before the optional is used.
    ASSERT_TRUE(idml);
    EXPECT_EQ(idml->path, job.path() / "brochure.idml");
    EXPECT_EQ(idml->kind, FileKind::Idml);
    EXPECT_EQ(idml->save, pair.idmlSave);

    const auto document = twinRead(job.path() / "brochure.idml");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->path, job.path() / "brochure.indd");
    EXPECT_EQ(document->kind, FileKind::Document);
    EXPECT_EQ(document->save, pair.documentSave);
}

// Equal instance IDs make the same save; otherwise the dates are compared as instants. For the
// earlier export, 10:30 at +01:00 is 09:30 UTC and the IDML's 09:15:00.5 lies before it. For the
// later one, 10:00 at -05:00 is 15:00 UTC and 17:00 at +01:00 is 16:00 UTC. If one date cannot be
// read or lacks its zone there is no order, and both sides say Other, even where the days differ.
INSTANTIATE_TEST_SUITE_P(
    Saves, TwinPairs,
    ::testing::Values(
        PairCase{"sameSave", xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00+01:00"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00+01:00"),
                 TwinSave::Same, TwinSave::Same},
        // The same instant in two zones is no order: 09:30 in London is 10:30 in Paris.
        PairCase{"anotherSaveOfTheSameTime",
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-01T10:30:00+01:00"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T09:30:00Z"), TwinSave::Other,
                 TwinSave::Other},
        PairCase{"exportOfAnEarlierSave",
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-01T10:30:00+01:00"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T09:15:00.5Z"),
                 TwinSave::Earlier, TwinSave::Later},
        PairCase{"exportOfALaterSave",
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00-05:00"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-01T17:00:00+01:00"),
                 TwinSave::Later, TwinSave::Earlier},
        PairCase{"datesThatAreNoDates",
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "sometime in spring"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-02T08:00:00+01:00"),
                 TwinSave::Other, TwinSave::Other},
        PairCase{"aDateWithoutItsZone",
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00"),
                 xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-02T08:00:00+01:00"),
                 TwinSave::Other, TwinSave::Other}),
    [](const auto& info) { return std::string(info.param.name); });

// The instance ID is the same in all these files, so it alone makes no twins. The flyer has
// another DocumentID, and the copy of the brochure has the right one but is a document too, and a
// twin must be of the other kind.
TEST(Twins, anotherDocumentOrAFolderWithoutTheOtherKindHasNone) {
    TemporaryDirectory job;
    writeDocument(job.path(), "brochure.indd",
                  xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00Z"));
    writeIdml(job.path(), "flyer.idml",
              xmpPacketOfSave("xmp.did:9", "xmp.iid:2", "2024-03-01T10:00:00Z"));
    writeDocument(job.path(), "copy of brochure.indd",
                  xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T10:00:00Z"));
    EXPECT_FALSE(twinRead(job.path() / "brochure.indd"));
    EXPECT_FALSE(twinRead(job.path() / "flyer.idml"));
    // Without a DocumentID nothing is anyone's twin.
    writeDocument(job.path(), "nameless.indd", xmpPacketOfSave("", "xmp.iid:2", ""));
    // Name and instance ID agree here and both DocumentIDs are empty; two empty IDs must not count
    // as a match.
    writeIdml(job.path(), "nameless.idml", xmpPacketOfSave("", "xmp.iid:2", ""));
    EXPECT_FALSE(twinRead(job.path() / "nameless.indd"));
}

// At first neither export is of the document's save "xmp.iid:3", so b.idml wins by its name,
// although a.idml comes first in the alphabet. Once c.idml brings that very save, it goes before
// the name.
TEST(Twins, ofSeveralExportsTheOneOfTheSameSaveIsChosenElseTheOneNamedLikeTheFile) {
    TemporaryDirectory job;
    writeDocument(job.path(), "b.indd",
                  xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-02T10:00:00Z"));
    writeIdml(job.path(), "a.idml",
              xmpPacketOfSave("xmp.did:1", "xmp.iid:1", "2024-03-01T10:00:00Z"));
    writeIdml(job.path(), "b.idml",
              xmpPacketOfSave("xmp.did:1", "xmp.iid:2", "2024-03-01T11:00:00Z"));
    EXPECT_EQ(findTwin(job.path() / "b.indd")->path, job.path() / "b.idml");
    writeIdml(job.path(), "c.idml",
              xmpPacketOfSave("xmp.did:1", "xmp.iid:3", "2024-03-02T10:00:00Z"));
    // The second call finds the file added since the first, so findTwin() keeps no list of the
    // folder between calls.
    EXPECT_EQ(findTwin(job.path() / "b.indd")->path, job.path() / "c.idml");
}

TEST(Twins, anIndexReadsEachSiblingOnceAndNamesWholePaths) {
    TemporaryDirectory job;
    writeDocument(job.path(), "a.indd", xmpPacketOfSave("xmp.did:1", "xmp.iid:2", ""));
    writeIdml(job.path(), "a.idml", xmpPacketOfSave("xmp.did:1", "xmp.iid:2", ""));
    // The working directory belongs to the whole process. It is put back before the first ASSERT,
    // which could otherwise leave the test with the directory still changed.
    const fs::path before = fs::current_path();
    fs::current_path(job.path());
    TwinIndex index;
    // The caller hands over the file's own identity, here without a date of the save.
    const XmpIdentity own{"xmp.did:1", "xmp.iid:2", std::nullopt};
    // Asked with a bare file name, the index must still answer with the whole path, as compared
    // below.
    const auto first = index.twinOf("a.indd", FileKind::Document, own);
    // Changed after it was read, the sibling is not read again within the run.
    writeIdml(job.path(), "a.idml", xmpPacketOfSave("xmp.did:7", "xmp.iid:2", ""));
    const auto second = index.twinOf("a.indd", FileKind::Document, own);
    fs::current_path(before);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->path, job.path() / "a.idml");
    EXPECT_EQ(second->path, first->path);
    // A fresh index reads the changed sibling, finds "xmp.did:7" and names no twin. This shows
    // that the second answer above came from what the first index had kept.
    EXPECT_FALSE(TwinIndex().twinOf(job.path() / "a.indd", FileKind::Document, own));
}

struct RealPair {
    const char* name;
    TwinSave idmlSave; // the IDML's save, from the document's side
};

class RealTwins : public ::testing::TestWithParam<RealPair> {};

// The files of all pairs lie in one folder, so each search has to pick its twin from among the
// other pairs.
TEST_P(RealTwins, realDocumentsAndTheirExportsNameEachOther) {
    const RealPair& pair = GetParam();
    const auto idml = findTwin(realFiles / (std::string(pair.name) + ".indd"));
    ASSERT_TRUE(idml);
    EXPECT_EQ(idml->path.filename(), std::string(pair.name) + ".idml");
    EXPECT_EQ(idml->save, pair.idmlSave);
    const auto document = findTwin(realFiles / (std::string(pair.name) + ".idml"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->path.filename(), std::string(pair.name) + ".indd");
    // Turns the verdict round for the other side. Same stays as it is; Earlier becomes Later.
    EXPECT_EQ(document->save, pair.idmlSave == TwinSave::Earlier ? TwinSave::Later : pair.idmlSave);
}

// cs6-example.idml was exported at 13:54 from the save before the document's of 19:22.
INSTANTIATE_TEST_SUITE_P(Pairs, RealTwins,
                         ::testing::Values(RealPair{"cs55-4-pages", TwinSave::Same},
                                           RealPair{"cc2014-article-1photo", TwinSave::Same},
                                           RealPair{"cs6-example", TwinSave::Earlier}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "cs55-4-pages" is shown as "cs55_4_pages". The parameter
                             // keeps its hyphens, as the file names need them.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace paginox
