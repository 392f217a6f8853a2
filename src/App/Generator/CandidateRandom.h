#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Tollmere::App {

// The generator's own random numbers: a small generator whose every draw is written here, so a
// seed gives the same levels with any standard library.
class CandidateRandom {
public:
    explicit CandidateRandom(std::uint64_t seed) : _state(seed) {}

    // The seed of candidate `attempt` of `family` in a run of `seed`: each candidate stands on
    // its own, so a change to one family's drawing leaves the others' levels as they were.
    static std::uint64_t SeedOf(std::uint64_t seed, std::string_view family, std::uint64_t attempt) {
        std::uint64_t hash = 1469598103934665603ull;
        for (const char c : family) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        CandidateRandom mix(seed ^ hash ^ (attempt * 0xD1B54A32D192ED03ull));
        return mix.Next();
    }

    std::uint64_t Next() {
        // splitmix64
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [low, high].
    float Between(float low, float high) {
        const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
        return low + static_cast<float>(unit * static_cast<double>(high - low));
    }
    // In [low, high].
    int Whole(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(float probability) { return Between(0.0f, 1.0f) < probability; }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(Next() % i)]);
        }
    }

private:
    std::uint64_t _state;
};

}  // namespace Tollmere::App
