/*
 * Puts counting wrappers in front of SDL's allocation functions; each reports the call and passes
 * it on to the saved original, while freeing stays uncounted.
 */
#include <SDL.h>

#include "support/counting/AllocationCounter.h"

namespace {

SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;

void* countedMalloc(size_t n) {
    CountAllocation();
    return g_malloc(n);
}
void* countedCalloc(size_t n, size_t size) {
    CountAllocation();
    return g_calloc(n, size);
}
void* countedRealloc(void* p, size_t n) {
    CountAllocation();
    return g_realloc(p, n);
}

}  // namespace

void CountSdlAllocations() {
    // A second pass would save the wrappers as the originals, and they would then call themselves
    // without end.
    if (g_malloc) return;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, g_free);
}
