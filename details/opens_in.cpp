#include <paginox/opens_in.h>

#include <paginox/result_labels.h>

#include <charconv>

namespace paginox {

namespace {

constexpr int firstNamedMajor = 3;
// CS2, the first release to export INX, which the release before it opens.
constexpr int firstInxMajor = 4;
// CS4, the first release to write and read IDML; from CS5 on, IDML is the way back.
constexpr int firstIdmlMajor = 6;

std::string releaseOfMajor(int major) {
    DocumentFacts facts;
    facts.isDocument = true;
    facts.major = major;
    facts.minor = 0;
    return labelsFor(facts).release;
}

std::optional<int> leadingNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> opensIn(const DocumentFacts& facts) {
    if (!facts.isDocument || familyOf(facts.kind) != ReaderFamily::DocumentHeader || !facts.major ||
        *facts.major < firstNamedMajor)
        return std::nullopt;
    return labelsFor(facts).release;
}

std::optional<OlderReleaseRoute> olderReleases(const DocumentFacts& facts) {
    if (!facts.isDocument || !isDocumentOrTemplate(facts.kind) || !facts.major ||
        *facts.major < firstInxMajor)
        return std::nullopt;
    if (*facts.major <= firstIdmlMajor)
        return OlderReleaseRoute{"INX", releaseOfMajor(*facts.major - 1)};
    return OlderReleaseRoute{"IDML", releaseOfMajor(firstIdmlMajor)};
}

std::string releaseOf(const SavedBuild& saved) {
    // The release a build names is the one a document with that version and build would show.
    const std::string_view build = saved.build;
    DocumentFacts facts;
    facts.isDocument = true;
    facts.major = leadingNumber(build);
    const std::size_t dot = build.find('.');
    if (dot != std::string_view::npos)
        facts.minor = leadingNumber(build.substr(dot + 1));
    facts.build = saved.build;
    facts.edition = saved.edition;
    facts.answeredBy = Answer::BuildRecords;
    return labelsFor(facts).release;
}

} // namespace paginox
