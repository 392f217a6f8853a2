#include "App/Soak/SoakPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "App/Bot/LevelChecker.h"
#include "App/Bot/RouteDrawing.h"
#include "App/Replay/StateHash.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Objects/GameLimits.h"

namespace Tollmere::App {

namespace {

using Scripts::Controllers::VehicleController;

constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;
constexpr int kMostLives = 5;
// What a person gives each screen before touching it: the stops report their passengers half
// a second after the level starts, panels and popups open over a fraction of a second.
constexpr std::uint64_t kSettleFrames = 60;
constexpr std::uint64_t kPopupFrames = 40;
// Coins of a collection fly for at most 0.6 + 1.0 s, then land.
constexpr std::uint64_t kCoinFrames = 120;
// A wagon step stops the game's time for 1.3 s of real time.
constexpr std::uint64_t kUpgradeFrames = 100;
// The outcome is taken this long after the win or the loss is raised: the win panel's count
// and stars are under way, and a loss that used the last life is still 1 s from going back.
constexpr std::uint64_t kEndFrames = 60;
// A minute of running, as the level checker gives the trains.
constexpr std::uint64_t kRunFrames = 3600;
// A scene switch goes through the loading panel; a reload follows a failed move by 0.5 s and
// a loss by 1 s.
constexpr std::uint64_t kSwitchFrames = 900;
// Longer than a life's refill on the main screen (70 s by default).
constexpr std::uint64_t kLifeRefillFrames = 60 * 60 * 3;

VehicleController* TrainNumbered(GameSession& session, int number) {
    Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (!scene || session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene) {
        return nullptr;
    }
    for (VehicleController* train : scene->FindComponents<VehicleController>()) {
        if (train->trainID == number) {
            return train;
        }
    }
    return nullptr;
}

Platform::SceneObject* FindActive(const Platform::Scene& scene, std::string_view name) {
    for (Platform::SceneObject* object : scene.ActiveObjects()) {
        if (object->Name() == name) {
            return object;
        }
    }
    return nullptr;
}

bool IsInside(const Platform::SceneObject& object, const Platform::SceneObject& ancestor) {
    for (const Platform::SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

int LivesNow(const Platform::Engine& engine) {
    const Scripts::Managers::TimeManager* lives = Scripts::Managers::TimeManager::Instance(engine);
    return lives ? lives->GetLiveCount() : 0;
}

}  // namespace

LevelSolution FallingShort(const LevelSolution& win) {
    LevelSolution shortOf = win;
    if (!shortOf.routes.empty()) {
        // Two fifths of the finger's way, and enough of it that the drag places waypoints and
        // hands a route over: the train sets off and stops well before its end stop.
        std::vector<glm::vec2>& path = shortOf.routes.front().path;
        const std::size_t keep = std::max<std::size_t>(8, path.size() * 2 / 5);
        path.resize(std::min(path.size(), keep));
    }
    return shortOf;
}

SoakPlayer::SoakPlayer(GameSession& session, SoakWatch& watch) : _session(session), _watch(watch) {
    _session.GetEngine().Scenes().onBuilding = [this](int, int to) {
        if (to != kLevelScene) {
            return;
        }
        ++_levelBuilds;
        _levelBuiltAt = _session.FramesRun();
        if (_levelStarting) {
            _levelStarting = false;
            ++_levelStarts;
            if (onLevelStarting) {
                onLevelStarting();
            }
        }
    };
}

SoakPlayer::~SoakPlayer() {
    _session.GetEngine().Scenes().onBuilding = nullptr;
}

bool SoakPlayer::Fail(std::string sentence) {
    _problem = std::move(sentence);
    return false;
}

bool SoakPlayer::RunUntil(const std::function<bool()>& done, std::uint64_t mostFrames) {
    for (std::uint64_t frame = 0; frame < mostFrames && !done(); ++frame) {
        if (_session.GetEngine().HasQuit()) {
            return false;
        }
        _session.RunFrames(1);
    }
    return done();
}

Platform::Button* SoakPlayer::ReadyButton(std::string_view name, std::string_view within) {
    Platform::Engine& engine = _session.GetEngine();
    const Platform::Scene* scene = engine.ActiveScene();
    if (!scene) {
        return nullptr;
    }
    const Platform::SceneObject* container = within.empty() ? nullptr : FindActive(*scene, within);
    if (!within.empty() && !container) {
        return nullptr;
    }
    for (Platform::SceneObject* object : scene->ActiveObjects()) {
        if (object->Name() != name || (container && !IsInside(*object, *container))) {
            continue;
        }
        Platform::Button* button = object->GetComponent<Platform::Button>();
        const Platform::RectTransform* rect = object->GetComponent<Platform::RectTransform>();
        if (!button || !rect || !button->interactable) {
            continue;
        }
        const glm::vec2 middle = (rect->ScreenRect().min + rect->ScreenRect().max) * 0.5f;
        const bool onScreen = middle.x >= 0.0f && middle.y >= 0.0f &&
                              middle.x < static_cast<float>(engine.ScreenWidth()) &&
                              middle.y < static_cast<float>(engine.ScreenHeight());
        if (onScreen) {
            return button;
        }
    }
    return nullptr;
}

bool SoakPlayer::Tap(std::string_view name, std::string_view within, std::uint64_t waitFrames) {
    Platform::Button* button = nullptr;
    RunUntil([&] { return (button = ReadyButton(name, within)) != nullptr; }, waitFrames);
    if (!button) {
        return Fail(fmt::format("there is no button \"{}\" to press in scene {}", name,
                                _session.GetEngine().Scenes().ActiveSceneIndex()));
    }
    const Platform::Rect screen =
        button->GetSceneObject().GetComponent<Platform::RectTransform>()->ScreenRect();
    const glm::vec2 middle = (screen.min + screen.max) * 0.5f;
    const Platform::Ref<Platform::Button> pressed(button);
    Platform::PointerInput& pointer = _session.GetEngine().Input();
    pointer.SetPointer(middle, true);
    _session.RunFrames(2);
    const bool landed = pressed && pressed->IsHeld();
    pointer.SetPointer(middle, false);
    _session.RunFrames(1);
    if (!landed) {
        return Fail(fmt::format("a press on the middle of \"{}\" did not land on it", name));
    }
    return true;
}

bool SoakPlayer::WaitForNewLevel() {
    const std::uint64_t starts = _levelStarts;
    if (!RunUntil([&] { return _levelStarts > starts; }, kSwitchFrames)) {
        _levelStarting = false;
        return Fail("the level scene did not open after the press");
    }
    return true;
}

bool SoakPlayer::VisitMainScreen(const LevelChoices& choices, bool lastWon) {
    Platform::Engine& engine = _session.GetEngine();
    if (!RunUntil([&] { return engine.Scenes().ActiveSceneIndex() == kMainScreen; }, kSwitchFrames)) {
        return Fail("the main screen did not open");
    }
    _session.RunFrames(kSettleFrames);
    // The out-of-lives popup opens when the main screen finds no life; it is closed with OK.
    if (ReadyButton("CloseButton", "outOfLivesPanel")) {
        if (!Tap("CloseButton", "outOfLivesPanel")) {
            return false;
        }
        _session.RunFrames(kPopupFrames);
    }
    if (choices.collectIncome && ReadyButton("incomeButton")) {
        const std::uint64_t collections = _watch.collections;
        if (!Tap("incomeButton")) {
            return false;
        }
        if (_watch.collections == collections) {
            return Fail("the collect button took no income");
        }
        _session.RunFrames(kCoinFrames);
    }
    for (int bought = 0; bought < choices.upgradesToBuy; ++bought) {
        std::vector<const char*> affordable;
        for (const char* name : {"customerButton", "wagonButton", "tripButton"}) {
            if (ReadyButton(name)) {
                affordable.push_back(name);
            }
        }
        if (affordable.empty()) {
            break;
        }
        const std::uint64_t upgrades = _watch.upgrades;
        const char* name =
            affordable[(choices.upgradePick + static_cast<std::uint64_t>(bought)) % affordable.size()];
        if (!Tap(name)) {
            return false;
        }
        if (_watch.upgrades == upgrades) {
            return Fail(fmt::format("the upgrade button \"{}\" bought nothing", name));
        }
        ++_upgradesBought;
        // A wagon step stops the game's time; the next press waits for it to run again.
        _session.RunFrames(kUpgradeFrames);
        RunUntil([&] { return engine.Clock().timeScale == 1.0f; }, kUpgradeFrames);
    }
    const int lives = LivesNow(engine);
    if (lives < kMostLives && choices.buyExtraLife && ReadyButton("extraLiveButton")) {
        const std::uint64_t refills = _watch.refills;
        if (!Tap("extraLiveButton")) {
            return false;
        }
        if (_watch.refills == refills) {
            return Fail("the extra-life button gave no life");
        }
        ++_extraLivesBought;
        _session.RunFrames(kPopupFrames);
    }
    if (LivesNow(engine) <= 0) {
        // No life and no money for one: the main screen's countdown refills the next.
        ++_lifeWaits;
        if (!RunUntil([&] { return LivesNow(engine) > 0; }, kLifeRefillFrames)) {
            return Fail("no life came back on the main screen within three minutes");
        }
    }

    const Scripts::Managers::GameManager* game = Scripts::Managers::GameManager::Instance(engine);
    const int next = game ? game->GetNextLevel() : 0;
    const std::string levelButton = "LevelButton" + std::to_string(next);
    const std::uint64_t starts = _watch.gameStarts;
    _levelStarting = true;
    if (lastWon && game && next <= Scripts::Objects::kTopLevelIndex && next <= game->GetHighestLevel() &&
        ReadyButton(levelButton)) {
        // The level list opens at the highest level reached: its button opens the play popup.
        if (!Tap(levelButton)) {
            _levelStarting = false;
            return false;
        }
        // The popup grows from nothing; a press lands once it has opened.
        _session.RunFrames(kPopupFrames);
        if (!Tap("PlayLevelButton", "PlayPopup")) {
            _levelStarting = false;
            return false;
        }
    } else if (!Tap("PlayButton")) {
        _levelStarting = false;
        return false;
    }
    if (_watch.gameStarts == starts) {
        _levelStarting = false;
        return Fail(fmt::format("Play did not start a level ({} lives)", LivesNow(engine)));
    }
    return WaitForNewLevel();
}

LevelRun SoakPlayer::PlayLevel(const LevelSolution& win, int failedAttempts, std::uint64_t number) {
    LevelRun run;
    run.outcome.number = number;
    run.outcome.index = Scripts::Managers::GameManager::SavedCurrentLevel(_session.Store());
    const Content::GameContent& content = _session.Options().content;
    const int layouts = static_cast<int>(content.levels.size() + content.fakeLevels.size());
    if (const Content::LevelLayout* layout = LayoutAt(content, std::min(run.outcome.index, layouts - 1))) {
        run.outcome.file = LayoutFileName(*layout);
    }
    const std::uint64_t began = _levelBuiltAt;
    const std::uint64_t outOfLives = _watch.outOfLives;
    const auto end = [&] {
        _session.RunFrames(kEndFrames);
        run.outcome.frames = _session.FramesRun() - began;
        run.outcome.hash = CurrentStateHash(_session);
        run.usedLastLife = _watch.outOfLives > outOfLives;
        run.ended = true;
        return run;
    };
    const auto stuck = [&](std::string sentence) {
        run.problem = fmt::format("level {} (index {}): {}", number, run.outcome.index, sentence);
        return run;
    };

    // A fresh process starts playing with the scene's first frame; so must the soak.
    if (_session.FramesRun() != began || _session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene) {
        return stuck("the level scene had run frames before the player began");
    }
    for (int attempt = 0;; ++attempt) {
        const std::uint64_t builds = _levelBuilds;
        _session.RunFrames(kSettleFrames);
        const LevelSolution& routes = attempt < failedAttempts ? FallingShort(win) : win;
        for (const LevelSolution::Route& route : routes.routes) {
            const VehicleController* train = TrainNumbered(_session, route.train);
            if (!train || !train->GetLocomotive()) {
                return stuck(fmt::format("train {} is not on the board to draw its route", route.train));
            }
            const RouteDrawing drawing =
                DrawRouteWithPointer(_session, train->GetLocomotive()->Position(), route.path);
            if (!drawing.finished) {
                return stuck(fmt::format("train {}: {}", route.train, drawing.error));
            }
        }
        const std::uint64_t wins = _watch.wins;
        const std::uint64_t failedMoves = _watch.failedMoves;
        std::uint64_t frames = 0;
        while (frames < kRunFrames && _watch.wins == wins && _watch.failedMoves == failedMoves) {
            _session.RunFrames(1);
            ++frames;
        }
        if (_watch.wins > wins) {
            run.outcome.won = true;
            run.outcome.stars = _watch.lastStars;
            run.outcome.failedAttempts = attempt;
            run.winFrames = frames;
            return end();
        }
        if (_watch.failedMoves == failedMoves) {
            return stuck(fmt::format("neither won nor failed within {} frames of the drawing", kRunFrames));
        }
        // A failed move: the level scene is built again for the next attempt, or the level is lost.
        const std::uint64_t fails = _watch.levelFails;
        if (!RunUntil([&] { return _levelBuilds > builds || _watch.levelFails > fails; }, kSwitchFrames)) {
            return stuck("after a failed move the level was neither tried again nor lost");
        }
        if (_watch.levelFails > fails) {
            run.outcome.failedAttempts = attempt + 1;
            return end();
        }
    }
}

bool SoakPlayer::LeaveLevel(const LevelRun& run, const LevelChoices& choices, float liveCoolDown) {
    _problem.clear();
    if (run.outcome.won) {
        if (choices.nextAfterWin) {
            _levelStarting = true;
            if (!Tap("NextButton", "winPanel", kSettleFrames)) {
                _levelStarting = false;
                return false;
            }
            return WaitForNewLevel();
        }
        // Back to the main screen; a press that did not land leaves the problem set.
        Tap("MenuButton", "winPanel", kSettleFrames);
        return false;
    }
    if (run.usedLastLife) {
        // The game goes back to the main screen by itself. Meanwhile the player may put the
        // phone away for some refills' worth of time, which the main screen credits.
        if (choices.livesAwayWhenOut > 0) {
            if (Platform::ManualClock* clock = _session.ManualWallClock()) {
                clock->Advance(static_cast<double>(liveCoolDown) * choices.livesAwayWhenOut + 1.0);
                ++_timesAway;
            }
        }
        return false;
    }
    if (choices.retryAfterLoss) {
        _levelStarting = true;
        if (!Tap("RestartButton", "losePanel", kSettleFrames)) {
            _levelStarting = false;
            return false;
        }
        return WaitForNewLevel();
    }
    Tap("MenuButton", "losePanel", kSettleFrames);
    return false;
}

}  // namespace Tollmere::App
