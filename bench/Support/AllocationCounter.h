#pragma once

#include <cstdint>

namespace Tollmere::Bench {

// Heap allocations made through operator new (every form, every thread) since the program
// started. Every benchmark program replaces the global operator new to count them; Bullet's own
// aligned allocator goes to malloc directly and is not counted.
std::uint64_t AllocationCount();

}  // namespace Tollmere::Bench
