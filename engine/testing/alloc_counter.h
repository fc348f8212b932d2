#pragma once
// Counts heap allocations on the calling thread between Start and Stop.
#include <cstddef>

namespace engine::testing {

struct AllocCounter {
    static void Start();
    static size_t Stop();
    // False under AddressSanitizer, which owns operator new: nothing is counted then.
    static bool Available();
};

}  // namespace engine::testing
