/*
 * Plays whole levels in a fresh game session, drawing given routes with the pointer, and reports
 * whether the game called the move won or failed. PlayLevel does the work: it goes through the
 * main screen to the level, holds the solution against the board, draws each route, then steps one
 * frame at a time until the session's signals set a flag or the frame cap is reached. CheckLevel
 * feeds it the solution file that belongs to a layout, while the level bot hands it routes of its
 * own. An early end is told in the result's `problem` text.
 */
#include "App/Bot/LevelChecker.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "App/Bot/LevelSolution.h"
#include "App/Bot/RouteDrawing.h"
#include "App/StopSignals.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Signal.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::App {

namespace {

using Scripts::Controllers::PathController;
using Scripts::Controllers::VehicleController;

// Compared with ActiveSceneIndex; kLevelScene is also the value OnLevelLoad is raised with, so
// both uses change together.
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;
// Frames the main screen and the level get to settle before anything is pressed: the level's
// stops report their passengers half a second after they start.
constexpr std::uint64_t kSettleFrames = 60;
// Bounds the wait for the main screen. When it runs out, PlayLevel carries on and the test that
// the level opened reports the failure.
constexpr std::uint64_t kMostFramesToMainScreen = 600;

// The raises the bot cares about, seen through the check's session's raise tap; a tap the caller
// gave the session still sees every raise. The watch must outlive the session.
class OutcomeWatch {
public:
    explicit OutcomeWatch(Platform::RaiseTap previous) : _previous(std::move(previous)) {}
    Platform::RaiseTap Tap() {
        return [this](std::string_view signal, const Platform::SignalArgument& argument) {
            if (_previous) {
                _previous(signal, argument);
            }
            // The type is tested first because std::get throws on a variant that holds something
            // else. A later raise overwrites an earlier one.
            if (signal == "LevelSignals.OnCollectedStars" && std::holds_alternative<int>(argument)) {
                stars = std::get<int>(argument);
            } else if (signal == "CoreGameSignals.OnLevelWin") {
                won = true;
            } else if (signal == "LevelSignals.OnFailedMove") {
                failed = true;
            }
        };
    }
    // The tap captures `this`, so a copy would leave the session writing to the first object.
    // Declaring these also keeps the compiler from adding moves.
    OutcomeWatch(const OutcomeWatch&) = delete;
    OutcomeWatch& operator=(const OutcomeWatch&) = delete;

    // Set while the session runs its frames and read by PlayLevel between them. Nothing resets
    // them, so one watch serves one play.
    bool won = false;
    bool failed = false;
    int stars = 0;

private:
    Platform::RaiseTap _previous;
};

// Empty outside the level scene. Callers ask again after running frames instead of keeping the
// pointers, as a train may be gone by then.
std::vector<VehicleController*> TrainsOnBoard(GameSession& session) {
    Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (!scene || session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene) {
        return {};
    }
    return scene->FindComponents<VehicleController>();
}

VehicleController* TrainNumbered(GameSession& session, int number) {
    for (VehicleController* train : TrainsOnBoard(session)) {
        if (train->trainID == number) {
            return train;
        }
    }
    return nullptr;
}

// The level scene being active does not tell which level is in it; an active object with the
// layout's name does.
bool LayoutIsShown(GameSession& session, const std::string& name) {
    Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (!scene) {
        return false;
    }
    for (const Platform::SceneObject* object : scene->ActiveObjects()) {
        if (object->Name() == name) {
            return true;
        }
    }
    return false;
}

// Why the solution cannot be drawn on this board; empty when it can.
std::string SolutionFault(GameSession& session, const LevelSolution& solution) {
    // Checked both ways: each route needs a train that is on the board and draws its own, then
    // each such train needs a route. With train 1 drawn and train 2 fixed, a route for 2 is
    // refused, and so is a solution without one for 1.
    for (const LevelSolution::Route& route : solution.routes) {
        const VehicleController* train = TrainNumbered(session, route.train);
        if (!train) {
            return fmt::format("the solution draws train {}, which is not on the board", route.train);
        }
        if (train->hasStaticPath) {
            return fmt::format("the solution draws train {}, which runs a fixed route", route.train);
        }
    }
    for (const VehicleController* train : TrainsOnBoard(session)) {
        if (!train->hasStaticPath && !solution.RouteOf(train->trainID)) {
            return fmt::format("the solution has no route for train {}", train->trainID);
        }
    }
    return {};
}

// The waypoints the drawing laid for the train, read before the train runs them (the run clears
// them at its end).
std::vector<glm::vec2> DrawnWaypoints(const VehicleController& train) {
    std::vector<glm::vec2> waypoints;
    const auto* path = train.GetSceneObject().GetComponent<PathController>();
    if (!path) {
        return waypoints;
    }
    for (const auto& waypoint : *path->wayPointList) {
        // A waypoint whose object is gone is skipped. The board lies in x and z, so the y of each
        // returned point is the world z.
        if (const Platform::SceneObject* object = waypoint.Get()) {
            const glm::vec3 at = object->GetTransform().Position();
            waypoints.emplace_back(at.x, at.z);
        }
    }
    return waypoints;
}

// What a designer needs to find the fault: which trains crashed, and where.
std::string FailureOf(GameSession& session, std::uint64_t frame) {
    std::string crashed;
    for (const VehicleController* train : TrainsOnBoard(session)) {
        if (train->IsCrashed() && train->GetLocomotive()) {
            const glm::vec3 at = train->GetLocomotive()->Position();
            crashed += fmt::format("{}train {} at ({:.1f}, {:.1f})", crashed.empty() ? "" : ", ",
                                   train->trainID, at.x, at.z);
        }
    }
    // With no crashed train to name, the failure is put down to where the routes ended.
    if (!crashed.empty()) {
        return fmt::format("the move failed at frame {}: {} crashed", frame, crashed);
    }
    return fmt::format(
        "the move failed at frame {}: the trains came to the end of their routes, not all at "
        "their end stops",
        frame);
}

}  // namespace

// One index runs through the levels and then the fake levels. With 10 levels and 3 fake ones, 9 is
// the last level, 10 the first fake one, 12 the last, and 13 gives null. The pointer reaches into
// `content`, so it lasts no longer than that does.
const Content::LevelLayout* LayoutAt(const Content::GameContent& content, int index) {
    if (index < 0) {
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < content.levels.size()) {
        return &content.levels[at];
    }
    // `at` is at least levels.size() here, so the unsigned subtraction cannot wrap.
    if (at - content.levels.size() < content.fakeLevels.size()) {
        return &content.fakeLevels[at - content.levels.size()];
    }
    return nullptr;
}

std::string LayoutFileName(const Content::LevelLayout& layout) {
    // The last folder and the file name, with forward slashes on every platform, such as
    // "levels/004.json". The bot also uses it as the relative path for the routes it writes.
    return (layout.file.parent_path().filename() / layout.file.filename()).generic_string();
}

LevelCheck CheckLevel(const SessionOptions& base, int index, const LevelCheckOptions& limits) {
    const Content::LevelLayout* layout = LayoutAt(base.content, index);
    if (!layout) {
        LevelCheck result;
        result.index = index;
        result.problem = "there is no such level";
        return result;
    }
    std::string error;
    // The solution's path is derived from the layout's own file, which is why the index is
    // resolved first. A failed read passes its error on as the problem.
    const std::optional<LevelSolution> solution =
        ReadLevelSolution(SolutionFileOf(base.content.directory, layout->file), error);
    if (!solution) {
        LevelCheck result;
        result.index = index;
        result.file = LayoutFileName(*layout);
        result.problem = error;
        return result;
    }
    return PlayLevel(base, index, *solution, limits);
}

LevelCheck PlayLevel(const SessionOptions& base, int index, const LevelSolution& solution,
                     const LevelCheckOptions& limits) {
    LevelCheck result;
    result.index = index;
    const Content::LevelLayout* layout = LayoutAt(base.content, index);
    if (!layout) {
        result.problem = "there is no such level";
        return result;
    }
    result.file = LayoutFileName(*layout);

    SessionOptions options = base;
    options.persistentStore = false;
    // A start the caller chose is kept; otherwise every play gets the same constant, so repeated
    // plays begin at the same clock.
    options.manualClockStart = options.manualClockStart.value_or(1'767'268'800.0);
    options.recordHaptics = true;
    options.recordSdk = true;
    options.deviceHaptics = nullptr;
    // The watch copies the caller's tap before the next line replaces it. It is declared ahead of
    // the session so that it is destroyed after it.
    OutcomeWatch watch(options.raiseTap);
    options.raiseTap = watch.Tap();
    // `options` is moved from here on; later code reads `base` or the session.
    GameSession session(std::move(options));

    // From the main screen, as the level button opens a level.
    for (std::uint64_t frame = 0;
         frame < kMostFramesToMainScreen && session.GetEngine().Scenes().ActiveSceneIndex() != kMainScreen;
         ++frame) {
        session.RunFrames(1);
    }
    if (Scripts::Signals::CoreGameSignals* core =
            Scripts::Signals::CoreGameSignals::Instance(session.GetEngine())) {
        // The level is selected before the load, since the load signal carries only the scene and
        // not which level to show.
        core->OnSelectLevel.Raise(index);
        core->OnLevelLoad.Raise(kLevelScene);
    }
    session.RunFrames(kSettleFrames);
    if (session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene ||
        !LayoutIsShown(session, layout->name)) {
        result.problem = "the level did not open";
        return result;
    }
    if (std::string fault = SolutionFault(session, solution); !fault.empty()) {
        result.problem = std::move(fault);
        return result;
    }

    for (const LevelSolution::Route& route : solution.routes) {
        // Looked up again for each route, although SolutionFault found it before, because drawing
        // the earlier routes may have changed the board.
        const VehicleController* train = TrainNumbered(session, route.train);
        if (!train || !train->GetLocomotive()) {
            result.problem = fmt::format("train {} left the board before its route was drawn", route.train);
            return result;
        }
        const RouteDrawing drawing =
            DrawRouteWithPointer(session, train->GetLocomotive()->Position(), route.path);
        if (!drawing.finished) {
            result.problem = fmt::format("train {}: {}", route.train, drawing.error);
            return result;
        }
        // The last drawing starts the trains half a second later, long before any route's end.
        if (const VehicleController* drawn = TrainNumbered(session, route.train)) {
            // Keeps what the game laid, not the path that was asked for; the bot tests these
            // points for doubling back.
            result.drawnRoutes.push_back({route.train, DrawnWaypoints(*drawn)});
        }
    }

    // Frames count from 1 after the last drawing, and running them singly ties the outcome to its
    // exact frame. A failure is tested before a win, so a frame that raises both counts as failed.
    for (std::uint64_t frame = 1; frame <= limits.frameCap; ++frame) {
        session.RunFrames(1);
        if (watch.failed) {
            result.problem = FailureOf(session, frame);
            result.failedAt = frame;
            for (const VehicleController* train : TrainsOnBoard(session)) {
                if (train->IsCrashed()) {
                    result.crashed.push_back(train->trainID);
                    // `crashed` and `crashedAt` get one entry each per train and stay in step, so
                    // a train without a locomotive still adds a place, the origin.
                    const glm::vec3 at =
                        train->GetLocomotive() ? train->GetLocomotive()->Position() : glm::vec3(0.0f);
                    result.crashedAt.emplace_back(at.x, at.z);
                }
            }
            return result;
        }
        if (watch.won) {
            result.won = true;
            result.stars = watch.stars;
            result.frames = frame;
            return result;
        }
    }
    // Reached when neither flag was set within the cap; a cap of 0 ends here without running a
    // frame.
    result.problem = fmt::format("not won within {} frames of the drawing", limits.frameCap);
    return result;
}

// Results come in index order, so a check's place in the list is also its level index.
std::vector<LevelCheck> CheckAllLevels(const SessionOptions& options, const LevelCheckOptions& check) {
    std::vector<LevelCheck> checks;
    const std::size_t count = options.content.levels.size() + options.content.fakeLevels.size();
    for (std::size_t index = 0; index < count; ++index) {
        checks.push_back(CheckLevel(options, static_cast<int>(index), check));
    }
    return checks;
}

std::string DescribeLevelCheck(const LevelCheck& check) {
    const std::string level = fmt::format("level {} ({})", check.index, check.file);
    if (!check.won) {
        return fmt::format("{}: not won: {}", level, check.problem);
    }
    return fmt::format("{}: won, {} star{}, {} frames", level, check.stars, check.stars == 1 ? "" : "s",
                       check.frames);
}

// Runs the levels one by one instead of through CheckAllLevels, so that each line appears as soon
// as its level is done and a stop can take effect in between.
int RunCheckLevels(const SessionOptions& options) {
    const std::size_t count = options.content.levels.size() + options.content.fakeLevels.size();
    std::size_t shortOfThreeStars = 0;
    for (std::size_t index = 0; index < count; ++index) {
        // Polled only between levels: a play under way is finished and printed first. `index` is
        // then the number of levels already done.
        if (StopSignals::Requested()) {
            std::printf("Stopped by %s after %zu of %zu levels.\n", StopSignals::Name(), index, count);
            return StopSignals::kStoppedExitCode;
        }
        const LevelCheck check = CheckLevel(options, static_cast<int>(index));
        std::printf("%s\n", DescribeLevelCheck(check).c_str());
        // Output to a pipe or file is usually buffered, so without the flush progress would show
        // up late.
        std::fflush(stdout);
        // A win with fewer than three stars counts as short too. With 40 levels and 3 short, the
        // last line says 37 won and 3 not, and the exit code is 1.
        shortOfThreeStars += check.WonWithThreeStars() ? 0 : 1;
    }
    std::printf("%zu levels: %zu won with 3 stars, %zu not\n", count, count - shortOfThreeStars,
                shortOfThreeStars);
    return shortOfThreeStars == 0 ? 0 : 1;
}

}  // namespace Tollmere::App
