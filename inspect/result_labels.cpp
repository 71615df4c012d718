/*
 * Turns the facts found about a file into the texts and picture name shown for it, and the reason
 * a file was refused into an English phrase. labelsFor leads the way: a file that is not what its
 * name says gets only a refusal and the undetermined picture, while others get their release from
 * the major version, then edition and build according to the file kind and how the answer was
 * found. Labels that a path does not set keep the values ResultLabels starts with.
 */
#include <paginox/result_labels.h>

namespace paginox {

namespace {

constexpr char undeterminedPicture[] = "und.tif";
constexpr char notFound[] = "不明";

struct NamedRelease {
    const char* label;
    const char* picture;
};

// The table is indexed by the major less this number, so its rows must follow the majors without a
// gap. Its 19 rows make lastNamedMajor 3 + 19 - 1 = 21, and a row added at the end raises it.
constexpr int firstNamedMajor = 3;
// clang-format off
constexpr NamedRelease namedReleases[] = {
    {"Adobe InDesign CS",      "cs.tif"},      // 3
    {"Adobe InDesign CS2",     "cs2.tif"},     // 4
    {"Adobe InDesign CS3",     "cs3.tif"},     // 5
    {"Adobe InDesign CS4",     "cs4.tif"},     // 6
    {"Adobe InDesign CS5",     "cs5.tif"},     // 7
    {"Adobe InDesign CS6",     "cs6.tif"},     // 8
    {"Adobe InDesign CC",      "cc.tif"},      // 9
    {"Adobe InDesign CC 2014", "cc2014.tif"},  // 10
    {"Adobe InDesign CC 2015", "cc2015.tif"},  // 11
    {"Adobe InDesign CC 2017", "cc2017.tif"},  // 12
    {"Adobe InDesign CC 2018", "cc2018.tif"},  // 13
    {"Adobe InDesign CC 2019", "cc2019.tif"},  // 14
    {"Adobe InDesign 2020",    "2020.tif"},    // 15
    {"Adobe InDesign 2021",    "2021.tif"},    // 16
    {"Adobe InDesign 2022",    "2022.tif"},    // 17
    {"Adobe InDesign 2023",    "2023.tif"},    // 18
    {"Adobe InDesign 2024",    "2024.tif"},    // 19
    {"Adobe InDesign 2025",    "2025.tif"},    // 20
    {"Adobe InDesign 2026",    "2026.tif"},    // 21
};
// clang-format on
constexpr int lastNamedMajor = firstNamedMajor + int(std::size(namedReleases)) - 1;
// Kept out of the table because it shares major 7 with CS5, and the table has one row for each
// major.
constexpr NamedRelease cs55Release = {"Adobe InDesign CS5.5", "cs55.tif"};

// CS5.5 saves documents as version 7.5: the header's minor version says so, and so does a
// build string of the form "7.5...". Before CC the build string's third byte decides alone,
// where the build comes from a record.
bool isCs55(const DocumentFacts& facts) {
    const bool buildSaysSo = isDocumentOrTemplate(facts.kind) &&
                             facts.answeredBy != Answer::RescanBlock && facts.build &&
                             facts.build->size() >= 3 && (*facts.build)[2] == '5';
    return buildSaysSo || (facts.major == 7 && facts.minor == 5);
}

void showRelease(ResultLabels& labels, const DocumentFacts& facts) {
    if (!facts.major) {
        labels.release = "バージョン不明";
        labels.picture = undeterminedPicture;
    } else if (*facts.major < firstNamedMajor) {
        labels.release = "InDesign CSより下位";
        labels.picture = undeterminedPicture;
    } else if (*facts.major > lastNamedMajor) {
        // A major beyond the table is still shown by number, so 22 gives "Ver.22".
        labels.release = "Ver." + std::to_string(*facts.major);
        labels.picture = undeterminedPicture;
    } else {
        // The two range tests above keep the index within the table: major 7 gives row 4, CS5. The
        // row is copied so that CS5.5 can take its place.
        NamedRelease release = namedReleases[*facts.major - firstNamedMajor];
        // The limit matters because the build's third byte is the minor version only after a major
        // of one digit; in "15.0" it is the dot.
        if (*facts.major <= 9 && isCs55(facts))
            release = cs55Release;
        labels.release = release.label;
        labels.picture = release.picture;
    }
}

const char* notWhatItsNameSaysLabel(FileKind kind) {
    switch (kind) {
    case FileKind::Idml:
        return "IDML パッケージではありません";
    case FileKind::Snippet:
        return "スニペットではありません";
    case FileKind::InCopy:
        return "InCopy ストーリーではありません";
    case FileKind::Inx:
        return "INX ファイルではありません";
    case FileKind::Document:
    case FileKind::Template:
    case FileKind::Book:
    case FileKind::Library:
        // These kinds share the general text after the switch. With each kind listed and no
        // default, a compiler can warn when a new one is added.
        break;
    }
    return "InDesign書類ではありません";
}

} // namespace

std::string reasonText(const NotWhatItsNameSays& reason) {
    using Why = NotWhatItsNameSays::Why;
    const std::string& part = reason.part;
    // What detail holds depends on the reason: a limit, a description of the damage, or the name
    // of the instruction's faulty item.
    const std::string& detail = reason.detail;
    // The XML's faults name the part they are found in first, as a place.
    const std::string inPart = part.empty() ? std::string() : part + ": ";
    switch (reason.why) {
    case Why::Empty:
        return "the file is empty";
    case Why::CutShort:
        return "the package is cut short (its end is missing)";
    case Why::NotZip:
        return "it is not a zip archive";
    case Why::ZipInconsistent:
        return "its zip directory contradicts itself";
    case Why::NoDesignmap:
        return "it holds no designmap.xml";
    case Why::Encrypted:
        // Here and in the other cases that begin with part itself, the part is the subject of the
        // phrase, so these reasons need one.
        return part + " is encrypted";
    case Why::EntryTooLarge:
        return part + " inflates to more than " + detail;
    case Why::InflatesTooMuch:
        return part + " inflates more than " + detail + " times its compressed size";
    case Why::PackageTooLarge:
        return "the package inflates to more than " + detail;
    case Why::LargerThanStated:
        return part + " inflates to more than its stated size";
    case Why::EntryDamaged:
        return part + " is damaged: " + detail;
    case Why::NotWellFormed:
        return inPart + "the XML is not well-formed: " + detail;
    case Why::TooDeep:
        return inPart + "the XML is nested deeper than " + detail + " elements";
    case Why::TagTooLong:
        return inPart + "the XML holds a tag longer than " + detail;
    case Why::DocumentType:
        return inPart + "the XML declares a document type";
    case Why::NoInstruction:
        return inPart + "it does not start with the <?aid instruction";
    case Why::NoRelease:
        return inPart + "the <?aid instruction's " + detail + " \"" + reason.value +
               "\" is no release";
    }
    // Reached only by a value that matches none of the cases.
    return {};
}

std::string editionLabel(Edition edition) {
    switch (edition) {
    case Edition::Macintosh:
        return "Macintosh Edition";
    case Edition::Windows:
        return "Windows Edition";
    case Edition::NotUnderstood:
        return "Not understand";
    case Edition::Unknown:
        // Unknown gets the not-found text, unlike NotUnderstood, which has a label of its own.
        break;
    }
    return notFound;
}

ResultLabels labelsFor(const DocumentFacts& facts) {
    ResultLabels labels;
    // Comes first because the release, edition and build are not shown for a file that failed this
    // test.
    if (!facts.isDocument) {
        labels.release = notWhatItsNameSaysLabel(facts.kind);
        labels.picture = undeterminedPicture;
        return labels;
    }
    showRelease(labels, facts);
    // The other kinds record no edition; the interchange files record their build as the
    // exporting release wrote it, books and libraries none.
    if (!isDocumentOrTemplate(facts.kind)) {
        labels.edition = notFound;
        labels.build = facts.build ? displayedBuild(*facts.build) : notFound;
        return labels;
    }
    switch (facts.answeredBy) {
    // The edition is not set here either, so it too keeps its initial text.
    case Answer::HeaderOnly:
        // The build label keeps the text a fresh window shows.
        labels.build = designTimeText::build;
        break;
    case Answer::NothingFound:
        labels.edition = notFound;
        labels.build = notFound;
        break;
    case Answer::BlockScan:
    case Answer::Rescan:
    case Answer::RescanBlock:
    case Answer::BuildRecords:
        labels.edition = editionLabel(facts.edition);
        // A missing build gives an empty label here, not the not-found text.
        labels.build = displayedBuild(facts.build.value_or(std::string()));
        break;
    }
    return labels;
}

std::string displayedBuild(std::string_view build) {
    std::string shown;
    for (const char byte : build) {
        // Only printable ASCII passes. Bytes from 0x80 on fail whether char is signed, where they
        // are negative, or unsigned, where they exceed 0x7E. Each failing byte becomes one U+FFFD
        // in UTF-8, so the label stays valid UTF-8 whatever the build holds.
        if (byte >= 0x20 && byte <= 0x7E)
            shown += byte;
        else
            shown += "\xEF\xBF\xBD";
    }
    return shown;
}

} // namespace paginox
