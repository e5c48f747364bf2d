/*
 * Replaces the global operators and wraps SDL's allocator so that both add to one counter while
 * counting is on. The operators are in force without any call, whereas the SDL part needs its
 * install function first.
 */
#include "AllocationCounter.h"

#include <SDL.h>

#include <cstdlib>
#include <new>

// The replacement operators pair malloc with free themselves, which GCC
// cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

bool g_counting = false;
long g_allocations = 0;
SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;

void count() {
    if (g_counting) ++g_allocations;
}

void* countedMalloc(size_t n) {
    count();
    return g_malloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    count();
    return g_calloc(n, size);
}
void* countedRealloc(void* p, size_t n) {
    count();
    return g_realloc(p, n);
}

}  // namespace

void* operator new(std::size_t n) {
    count();
    // malloc(0) may return null, which would look like running out of memory, so zero bytes become
    // one.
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

namespace bench {

void installSdlAllocationCounter() {
    // A second install would save the counting functions as the originals, and they would then
    // call themselves without end.
    if (g_malloc) return;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    // Counted blocks still come from SDL's previous allocator, so its free is passed on unchanged
    // and also fits blocks made before the install.
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, g_free);
}

void startCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}

long stopCountingAllocations() {
    g_counting = false;
    return g_allocations;
}

}  // namespace bench
