#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken invariant is a finding: say which one and abort, so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition) FUZZ_CHECK_SAYING(condition, "")

// The same, with what the case was about (a failure's message, say).
#define FUZZ_CHECK_SAYING(condition, context)                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n%s\n", __FILE__, __LINE__,          \
                         #condition, std::string(context).c_str());                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
