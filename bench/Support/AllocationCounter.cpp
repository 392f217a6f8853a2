// The replaced global allocation functions of a benchmark program. Compiled into each benchmark
// program itself, not into a library, so that the linker always takes these over the standard
// library's.
#include "Support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Tollmere::Bench {
namespace {
// Constant-initialised, so allocations made by static constructors that run earlier than others
// are counted too.
std::atomic<std::uint64_t> g_allocations{0};

// An empty request becomes one byte because malloc(0) may return null, which here has to mean
// failure alone. Relaxed order is enough, as only the total matters and no other data is published
// through it.
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Rounds up to whole multiples of the alignment: 100 bytes aligned to 64 become 163 / 64 * 64 =
// 128, and 0 bytes become 64.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

// A running total that is never reset; callers subtract two readings to get the count of a
// stretch.
std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace Tollmere::Bench

void* operator new(std::size_t size) {
    return Tollmere::Bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return Tollmere::Bench::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Tollmere::Bench::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Tollmere::Bench::AllocateAligned(size, alignment);
}
// The exception has to be caught here, since one leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Tollmere::Bench::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Tollmere::Bench::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// is alike and ignores size and alignment. The counter stays as it is: it counts allocations made,
// not blocks still held.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
