#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

// The run's one random generator. The same seed gives the same numbers on every platform and
// library: the engine is std::mt19937_64, whose output the C++ standard fixes, and the mapping to
// ranges is done here because the standard distributions may differ between libraries.
class Random {
public:
    explicit Random(std::uint64_t seed) : _seed(seed), _engine(seed) {}

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform over 2^24 evenly spaced steps from minInclusive to maxInclusive, both reachable;
    // minInclusive when maxInclusive is not above it.
    float Range(float minInclusive, float maxInclusive);

    std::uint64_t Next() { return _engine(); }
    std::uint64_t Seed() const { return _seed; }

    // Where the generator stands, as text (the standard's stream form of the engine), so that a
    // run can be carried on in another process from exactly here.
    std::string State() const;
    // Puts the generator where State() said it was; false, and the generator untouched, when
    // the text is not such a state.
    bool Restore(std::string_view state);

private:
    std::uint64_t _seed;
    std::mt19937_64 _engine;
};

}  // namespace Tollmere::Platform
