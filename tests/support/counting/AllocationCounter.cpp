/*
 * Replaces the global allocation operators with versions on malloc and free, and counts calls to
 * new between start and stop. CountAllocation is the one place that raises the count, so other
 * allocators can report through it.
 */
#include "support/counting/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replacement operators pair malloc with free themselves, which GCC
// cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

bool g_counting = false;
long g_allocations = 0;

}  // namespace

void StartCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}

long StopCountingAllocations() {
    g_counting = false;
    return g_allocations;
}

void CountAllocation() {
    if (g_counting) ++g_allocations;
}

void* operator new(std::size_t n) {
    CountAllocation();
    // malloc(0) may return null, which would look like running out of memory, so a zero size asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
