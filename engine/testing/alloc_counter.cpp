// A counting operator new for AllocCounter. It is linked into a program only when the
// program uses AllocCounter (tests and benchmarks that count allocations).
#include <cstdlib>
#include <new>

#include "engine/testing/alloc_counter.h"

namespace {
thread_local bool t_counting = false;
thread_local size_t t_count = 0;
}  // namespace

void engine::testing::AllocCounter::Start() {
    t_count = 0;
    t_counting = true;
}
size_t engine::testing::AllocCounter::Stop() {
    t_counting = false;
    return t_count;
}

#if defined(__SANITIZE_ADDRESS__)
bool engine::testing::AllocCounter::Available() { return false; }
#else
bool engine::testing::AllocCounter::Available() { return true; }

void* operator new(size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#endif
