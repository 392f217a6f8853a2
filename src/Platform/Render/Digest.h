#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

// A 64-bit digest of values as they are laid out in memory; only whole values without padding
// go in. Eight bytes at a time, each word multiplied in and the state stirred: a frame's
// gathering digests every drawn thing's matrix, so a byte at a time would cost most of it.
class Digest {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t), bytes += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof(word));
            Mix(word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, size);
            Mix(word ^ (static_cast<std::uint64_t>(size) << 56));  // a short tail differs from zeros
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
    void Mix(std::uint64_t word) {
        _hash = std::rotl(_hash ^ (word * 0x9E3779B97F4A7C15ull), 31) * 0xBF58476D1CE4E5B9ull;
    }

    std::uint64_t _hash = 1469598103934665603ull;
};

}  // namespace Tollmere::Platform
