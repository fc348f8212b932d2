#pragma once
// Counts heap allocations on the calling thread between Start and Stop. The counting
// operator new lives in the test binary (alloc_hook_test.cpp).
#include <cstddef>

namespace engine::testing {

struct AllocCounter {
    static void Start();
    static size_t Stop();
    // False under AddressSanitizer, which owns operator new: nothing is counted then.
    static bool Available();
};

}  // namespace engine::testing
