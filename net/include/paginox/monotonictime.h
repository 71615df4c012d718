#pragma once

#include <chrono>
#include <functional>

namespace paginox {

// Time since some fixed moment, never going back.
using MonotonicTime = std::function<std::chrono::nanoseconds()>;

} // namespace paginox
