/*
 * Reads a file's print facts and has judge weigh them, passing a failure or a cancellation on
 * unjudged. The yield point serves only the reading.
 */
#include <paginox/preflight_file.h>

#include <paginox/file_reading.h>

namespace paginox {

PreflightOutcome preflightFile(const std::filesystem::path& path, const PrintProfile& profile,
                               const YieldPoint& yieldPoint, const TwinLookup& twins) {
    PrintFactsOutcome facts = readPrintFacts(path, yieldPoint, twins);
    if (auto* failure = std::get_if<InspectionFailure>(&facts))
        return std::move(*failure);
    if (std::holds_alternative<InspectionCancelled>(facts))
        return InspectionCancelled{};
    // The other two outcomes have returned above, so std::get finds the facts here.
    return judge(std::get<PrintFacts>(facts), profile);
}

} // namespace paginox
