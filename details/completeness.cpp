/*
 * Judges whether a document's file is whole by walking its chain of objects until the walk stops,
 * and puts each verdict into words.
 */
#include <paginox/completeness.h>

#include "object_chain.h"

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
    case Completeness::PaddingCutShort:
        return "the file ends before its padding does";
    case Completeness::ObjectChainBroken:
        return "unexpected bytes follow the document's objects";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new enumerator lacks its text.
    return "";
}

Completeness checkCompleteness(const std::filesystem::path& document) {
    auto opened = ReadOnlyFile::open(document);
    auto* file = std::get_if<ReadOnlyFile>(&opened);
    if (!file)
        return Completeness::Unknown;
    WindowReader reader(*file);
    ObjectChain chain(reader);
    // The body is empty because only the state the walk stops in matters, which end() then
    // reports.
    while (chain.next()) {
    }
    return chain.end();
}

} // namespace paginox
