/*
 * Runs a document's object chain to its end and hands back the outcome found there. The path
 * overload opens the file and passes it on; the other functions turn an outcome into text or an
 * optional bool.
 */
#include <paginox/completeness.h>

#include <paginox/object_chain.h>

namespace paginox {

std::string_view describe(Completeness completeness) {
    switch (completeness) {
    case Completeness::Complete:
        return "complete";
    case Completeness::Unknown:
        return "unknown";
    case Completeness::ShorterThanFilePages:
        return "the file ends before the document's pages";
    case Completeness::ObjectCutShort:
        return "the file ends inside an object";
    }
    return "";
}

std::optional<bool> isComplete(Completeness completeness) {
    if (completeness == Completeness::Unknown)
        return std::nullopt;
    return completeness == Completeness::Complete;
}

Completeness checkCompleteness(ReadOnlyFile& file) {
    WindowReader reader(file);
    ObjectChain chain(reader);
    // The objects themselves are not needed: end() holds the outcome only once next() has returned
    // nothing.
    while (chain.next()) {
    }
    return chain.end();
}

Completeness checkCompleteness(const std::filesystem::path& document) {
    auto opened = ReadOnlyFile::open(document);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    // A failed open loses its reason here.
    return file ? checkCompleteness(*file) : Completeness::Unknown;
}

} // namespace paginox
