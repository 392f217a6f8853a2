#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"
#include "App/Soak/LevelOutcome.h"
#include "App/Soak/SoakChoices.h"
#include "App/Soak/SoakWatch.h"

namespace Tollmere::Platform {
class Button;
}

namespace Tollmere::App {

// How one level went in the player's session.
struct LevelRun {
    bool ended = false;  // false: `problem` says where the level got stuck
    std::string problem;
    LevelOutcome outcome;
    // Of the winning attempt: frames from the end of its drawing to the win, as the bot counts.
    std::uint64_t winFrames = 0;
    bool usedLastLife = false;  // the loss left no life, so the game goes back to the main screen
};

// Plays a session as a person would, through the pointer only: the main screen's buttons, the
// level list, Play, each train's route drawn with a finger, and the win and lose panels'
// buttons. Every step waits on the game itself; a step the game does not take is a problem
// with a sentence, never a shortcut.
class SoakPlayer {
public:
    SoakPlayer(GameSession& session, SoakWatch& watch);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    // Called when the level scene is about to be built for a new level (not for the reload of
    // a failed attempt): the saved store is then what the level will read.
    std::function<void()> onLevelStarting;

    // On the main screen: collect, buy upgrades and lives as `choices` say and the money allows,
    // then open the next level from the level list when the last one was won and the list
    // reaches it, else press Play. True once the level scene is built.
    bool VisitMainScreen(const LevelChoices& choices, bool lastWon);

    // The level scene was just built for a new level: plays its attempts, the first
    // `failedAttempts` with a route that falls short and the rest with `win`, until the win or
    // the loss, then a fixed settle, and takes the state hash.
    LevelRun PlayLevel(const LevelSolution& win, int failedAttempts, std::uint64_t number);

    // From the win or lose panel as `choices` say. True when a new level's scene was built
    // straight away (Next or Retry); false with an empty Problem() when the main screen is up.
    bool LeaveLevel(const LevelRun& run, const LevelChoices& choices, float liveCoolDown);

    const std::string& Problem() const { return _problem; }
    std::uint64_t LevelStarts() const { return _levelStarts; }
    std::uint64_t ExtraLivesBought() const { return _extraLivesBought; }
    std::uint64_t UpgradesBought() const { return _upgradesBought; }
    std::uint64_t TimesAway() const { return _timesAway; }
    std::uint64_t LifeWaits() const { return _lifeWaits; }

private:
    bool RunUntil(const std::function<bool()>& done, std::uint64_t mostFrames);
    bool WaitForNewLevel();
    // The active, interactable button of that name (inside the active object `within`, when
    // given) whose middle is on the screen; null otherwise.
    Platform::Button* ReadyButton(std::string_view name, std::string_view within = {});
    // A finger on the button's middle for two frames, then lifted, then one frame. False, with
    // the problem set, when no such button is ready within `waitFrames` or the press did not
    // land on it.
    bool Tap(std::string_view name, std::string_view within = {}, std::uint64_t waitFrames = 0);
    bool Fail(std::string sentence);

    GameSession& _session;
    SoakWatch& _watch;
    std::string _problem;
    bool _levelStarting = false;
    std::uint64_t _levelBuilds = 0;
    std::uint64_t _levelBuiltAt = 0;  // frames run when the level scene was last built
    std::uint64_t _levelStarts = 0;
    std::uint64_t _extraLivesBought = 0;
    std::uint64_t _upgradesBought = 0;
    std::uint64_t _timesAway = 0;
    std::uint64_t _lifeWaits = 0;
};

// The routes of `win` with the first drawn train's cut short, so that it stops on the board:
// a failed attempt of the player's own making.
LevelSolution FallingShort(const LevelSolution& win);

}  // namespace Tollmere::App
