#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace paginox {

// "1,234": a count with its thousands set apart, as the progress line shows it.
std::string countText(std::size_t count);

// A line on a terminal counting the documents read ("1,234 / 10,000"). It is redrawn at most ten
// times a second, however fast the documents come, and cleared before other text goes to the
// terminal.
class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressLine(std::ostream& terminal, std::size_t total,
                 Clock clock = &std::chrono::steady_clock::now);
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows "read / total" unless the line was drawn less than a tenth of a second ago.
    void show(std::size_t read);
    // Takes the line off the terminal; the next show draws it again when its time has come.
    void clear();

private:
    std::ostream& terminal_;
    const std::string total_;
    const Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> lastDrawn_;
    std::size_t shownWidth_ = 0; // characters on the terminal now; 0 when cleared
};

} // namespace paginox
