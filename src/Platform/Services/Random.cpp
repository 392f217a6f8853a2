#include "Platform/Services/Random.h"

#include <sstream>

namespace Tollmere::Platform {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Draws below the threshold are redrawn so that every value of the span is equally likely:
    // 2^64 mod span values would otherwise come up once more often than the rest.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = Next();
    while (draw < threshold) {
        draw = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    constexpr std::uint64_t kLastStep = (std::uint64_t{1} << 24) - 1;
    const std::uint64_t step = Next() >> 40;
    if (step == kLastStep) {
        return maxInclusive;
    }
    // Every operation below is one correctly rounded IEEE operation that a compiler may not fuse
    // (the product is exact in double: 24 by 24 bits), so the result is the same with or without
    // fused multiply-add instructions.
    const float span = maxInclusive - minInclusive;
    const double scaled = static_cast<double>(span) * static_cast<double>(step);
    const double offset = scaled / static_cast<double>(kLastStep);
    const auto result = static_cast<float>(static_cast<double>(minInclusive) + offset);
    return result > maxInclusive ? maxInclusive : result;
}

std::string Random::State() const {
    std::ostringstream text;
    text << _engine;
    return text.str();
}

bool Random::Restore(std::string_view state) {
    std::istringstream text{std::string(state)};
    std::mt19937_64 restored;
    text >> restored;
    if (text.fail()) {
        return false;
    }
    // Nothing may follow the state but blanks.
    text >> std::ws;
    if (!text.eof()) {
        return false;
    }
    _engine = restored;
    return true;
}

}  // namespace Tollmere::Platform
