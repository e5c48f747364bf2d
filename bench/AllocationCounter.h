#pragma once
// Counts heap allocations in the benchmark binary while counting is on: the
// C++ operators and SDL's own allocator (the renderer's and the loaders').
namespace bench {

void installSdlAllocationCounter();
void startCountingAllocations();
// The allocations since startCountingAllocations; counting stops.
long stopCountingAllocations();

}  // namespace bench
