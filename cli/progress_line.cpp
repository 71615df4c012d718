/*
 * Draws a count over itself on one terminal line and wipes it with as many spaces as were last
 * shown.
 */
#include "progress_line.h"

namespace paginox {

namespace {
constexpr std::chrono::milliseconds redrawInterval(100);
}

std::string countText(std::size_t count) {
    std::string digits = std::to_string(count);
    // Commas go in from the right, and i > 0 keeps one from leading: 1234567 gets them at 4 and
    // then 1, giving 1,234,567, while 123 starts at 0 and gets none.
    for (auto i = std::ptrdiff_t(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), 1, ',');
    return digits;
}

ProgressLine::ProgressLine(std::ostream& terminal, std::size_t total, Clock clock)
    : terminal_(terminal), total_(countText(total)), clock_(std::move(clock)) {}

void ProgressLine::show(std::size_t read) {
    const auto now = clock_();
    if (lastDrawn_ && now - *lastDrawn_ < redrawInterval)
        return;
    lastDrawn_ = now;
    // The count only grows, so the new text covers the old.
    const std::string text = countText(read) + " / " + total_;
    terminal_ << '\r' << text << std::flush;
    shownWidth_ = text.size();
}

void ProgressLine::clear() {
    if (shownWidth_ == 0)
        return;
    terminal_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownWidth_ = 0;
}

} // namespace paginox
