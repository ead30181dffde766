#pragma once
#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test: say which, then abort so the fuzzer keeps the input.
#define KW_FUZZ_CHECK(condition, what)                                                              \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, \
                         #condition);                                                               \
            std::abort();                                                                           \
        }                                                                                           \
    } while (0)
