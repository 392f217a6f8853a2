#pragma once

#include <cstdint>
#include <optional>

namespace Tollmere::App {

// The resident memory of this process in bytes; empty where the system does not say (the web
// build).
std::optional<std::uint64_t> ResidentBytes();

}  // namespace Tollmere::App
