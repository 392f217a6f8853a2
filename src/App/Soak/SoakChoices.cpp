#include "App/Soak/SoakChoices.h"

namespace Tollmere::App {

namespace {

// splitmix64: every output bit depends on every input bit, so neighbouring level numbers give
// unrelated choices.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

class Draws {
public:
    Draws(std::uint64_t seed, std::uint64_t levelNumber) : _state(Mix(seed) ^ Mix(levelNumber * 2 + 1)) {}
    // Uniform in [0, 100).
    int Percent() { return static_cast<int>(Next() % 100); }
    std::uint64_t Next() {
        _state = Mix(_state);
        return _state;
    }

private:
    std::uint64_t _state;
};

}  // namespace

LevelChoices ChoicesFor(std::uint64_t seed, std::uint64_t levelNumber) {
    Draws draws(seed, levelNumber);
    LevelChoices choices;
    // Most levels are won at once; some after one or two failures; about one in ten is lost.
    const int attempts = draws.Percent();
    choices.failedAttempts = attempts < 70 ? 0 : attempts < 82 ? 1 : attempts < 90 ? 2 : 3;
    // A lost level costs a life, but it takes three attempts, about as long as the countdown
    // takes to refill two thirds of one; so in every other stretch of kStretch levels a bad
    // patch loses kBadPatch in a row, which uses the lives up.
    constexpr std::uint64_t kStretch = 60;
    constexpr std::uint64_t kBadPatch = 15;
    const std::uint64_t stretch = Mix(seed ^ Mix(levelNumber / kStretch));
    const std::uint64_t patchStart = (stretch >> 1) % (kStretch - kBadPatch);
    const std::uint64_t offset = levelNumber % kStretch;
    if ((stretch & 1) != 0 && offset >= patchStart && offset < patchStart + kBadPatch) {
        choices.failedAttempts = 3;
    }
    choices.nextAfterWin = draws.Percent() < 35;
    choices.retryAfterLoss = draws.Percent() < 25;
    const int away = draws.Percent();
    choices.livesAwayWhenOut = away < 40 ? 0 : 1 + static_cast<int>(draws.Next() % 5);
    choices.collectIncome = draws.Percent() < 80;
    choices.upgradesToBuy = static_cast<int>(draws.Next() % 3);
    choices.upgradePick = draws.Next();
    choices.buyExtraLife = draws.Percent() < 30;
    return choices;
}

}  // namespace Tollmere::App
