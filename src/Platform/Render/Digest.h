#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

// FNV-1a over the values as they are laid out in memory; only whole values without padding go in.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Add(std::string_view text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const std::string& text) { Add(std::string_view(text)); }
    void Add(const Rect& rect) {
        Add(rect.min);
        Add(rect.max);
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

}  // namespace Tollmere::Platform
