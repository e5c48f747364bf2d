#pragma once
// Counts heap allocations while counting is on. Linking AllocationCounter.cpp
// replaces the C++ allocation operators of the whole binary, so only the
// binaries that count allocations take it; SdlAllocationCounter.cpp adds
// SDL's own allocator (the software renderer's and the loaders').

void StartCountingAllocations();
// The allocations since StartCountingAllocations; counting stops.
long StopCountingAllocations();
// One allocation made, counted when counting is on.
void CountAllocation();
// Routes SDL's allocations through the counter; once per process is enough.
void CountSdlAllocations();
