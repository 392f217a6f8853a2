#pragma once

#include <cstdlib>
#include <new>

// Counts the heap allocations made through operator new while a test asks for it, to show that
// a path that runs every frame makes none. It replaces the global operator new of the test
// program, so exactly one file of a program includes it (a second copy does not link).
namespace Tollmere::Testing {
inline bool g_countAllocations = false;
inline long g_allocations = 0;
}  // namespace Tollmere::Testing

// Not inlined, so the compiler never pairs the free below with a new-expression at a call site.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (Tollmere::Testing::g_countAllocations) {
        ++Tollmere::Testing::g_allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
