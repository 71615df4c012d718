#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the fuzz run with a message where a property of the readers does not hold, so that
// libFuzzer keeps the input that broke it.
inline void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
