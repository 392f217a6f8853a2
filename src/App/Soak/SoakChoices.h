#pragma once

#include <cstdint>

namespace Tollmere::App {

// What the soak's player does around one level, drawn from the run's seed and the level's
// number in the run only, so that a run is the same every time and a fresh process that plays
// one of its levels knows that level's choices from the seed and the number alone.
struct LevelChoices {
    // Attempts drawn with a route that falls short before the bot's winning routes: 0 to 2 win
    // after that many failures; 3 loses the level.
    int failedAttempts = 0;
    // After a win: the win panel's Next, else its Menu (the main screen in between).
    bool nextAfterWin = false;
    // After a loss that leaves lives: the lose panel's Retry, else its Menu.
    bool retryAfterLoss = false;
    // When the loss leaves no life: the player is away this many life refills before the game
    // shows the main screen again; 0: the main screen finds no life (see `buyExtraLife`).
    int livesAwayWhenOut = 0;

    // On the main screen before the level: collect the station income, buy up to this many
    // upgrades (each the `upgradePick`-th of those the money allows, counted round), and buy
    // an extra life when fewer than 5 are left and the money allows. Without it, a main screen
    // with no life waits for the countdown to bring the next one.
    bool collectIncome = false;
    int upgradesToBuy = 0;
    std::uint64_t upgradePick = 0;
    bool buyExtraLife = false;
};

LevelChoices ChoicesFor(std::uint64_t seed, std::uint64_t levelNumber);

}  // namespace Tollmere::App
