#include "App/Soak/ResidentMemory.h"

namespace Tollmere::App {

// The browser and node give a program no view of its process's memory.
std::optional<std::uint64_t> ResidentBytes() {
    return std::nullopt;
}

}  // namespace Tollmere::App
