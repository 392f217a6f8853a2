/*
 * Plays the same level in one session and then in two interleaved sessions, and requires the same
 * state hash from all three. PlayInTurns does the playing for both: it loads the level, draws the
 * shipped solution with the pointer, lets the trains run and hashes each session. The run alone
 * supplies the expected hash, and the pair is compared with it rather than only with each other,
 * so a disturbance that hit both alike would still show. The test then ends one of the pair and
 * runs the other for a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "App/Bot/RouteDrawing.h"
#include "App/GameSession.h"
#include "App/Replay/StateHash.h"
#include "Content/ContentFolder.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/CaseNames.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 0;  // solutions/levels/001.json
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;

// Every session is built from these same options, with no persistent store and one fixed clock
// start, so neither saved settings nor the time of day can make the hashes differ.
App::SessionOptions LevelOptions() {
    App::SessionOptions options;
    options.content.directory = SourceContentDir();
    const Content::ContentErrors errors = Content::LoadGameContent(SourceContentDir(), options.content);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().ToString());
    options.persistentStore = false;
    options.manualClockStart = 1'767'268'800.0;
    options.recordHaptics = true;
    options.recordSdk = true;
    return options;
}

App::LevelSolution ShippedSolution() {
    std::string error;
    const std::optional<App::LevelSolution> solution =
        App::ReadLevelSolution(fs::path(SourceContentDir()) / "solutions" / "levels" / "001.json", error);
    EXPECT_TRUE(solution) << error;
    return solution.value_or(App::LevelSolution{});
}

// Returns null when there is no active scene or no matching train has a locomotive yet. The caller
// therefore needs only one null check before it uses GetLocomotive().
const Scripts::Controllers::VehicleController* Train(App::GameSession& session, int number) {
    Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (!scene) {
        return nullptr;
    }
    for (Platform::SceneObject* object : scene->ActiveObjects()) {
        const auto* train = object->GetComponent<Scripts::Controllers::VehicleController>();
        if (train && train->trainID == number && train->GetLocomotive()) {
            return train;
        }
    }
    return nullptr;
}

// Plays the level in every session at once, a frame (or a drawn route) in each in turn, and
// returns each one's state hash at the end.
std::vector<std::uint64_t> PlayInTurns(const std::vector<App::GameSession*>& sessions) {
    const auto eachFrames = [&](int frames) {
        // The frame loop is the outer one: every session gets frame n before any gets frame n+1,
        // which is what would bring shared state to light.
        for (int frame = 0; frame < frames; ++frame) {
            for (App::GameSession* session : sessions) {
                session->RunFrames(1);
            }
        }
    };
    eachFrames(120);
    for (App::GameSession* session : sessions) {
        EXPECT_EQ(session->GetEngine().Scenes().ActiveSceneIndex(), kMainScreen);
        auto* core = Scripts::Signals::CoreGameSignals::Instance(session->GetEngine());
        if (!core) {
            // ASSERT macros need a function returning void, so failures here are added by hand and
            // an empty list is returned; the caller's size check then stops the test.
            ADD_FAILURE() << "a session has no signal hub of its own";
            return {};
        }
        core->OnSelectLevel.Raise(kLevel);
        core->OnLevelLoad.Raise(kLevelScene);
    }
    eachFrames(60);
    const App::LevelSolution solution = ShippedSolution();
    for (const App::LevelSolution::Route& route : solution.routes) {
        for (App::GameSession* session : sessions) {
            // Looked up afresh for each session and route, since the train belongs to that
            // session's own scene.
            const Scripts::Controllers::VehicleController* train = Train(*session, route.train);
            if (!train) {
                ADD_FAILURE() << "train " << route.train << " is not on the board";
                return {};
            }
            EXPECT_TRUE(
                App::DrawRouteWithPointer(*session, train->GetLocomotive()->Position(), route.path).finished);
        }
    }
    eachFrames(900);
    std::vector<std::uint64_t> hashes;
    for (App::GameSession* session : sessions) {
        const auto* referee = Scripts::Managers::LevelManager::Instance(session->GetEngine());
        // A missed win is reported but the hash is still taken, so the result keeps one entry per
        // session, in the order given.
        EXPECT_TRUE(referee && referee->IsLevelWin()) << "the shipped route wins the level";
        hashes.push_back(App::CurrentStateHash(*session));
    }
    return hashes;
}

struct EndingOrder {
    const char* name;
    bool firstEndsFirst;
};

void PrintTo(const EndingOrder& order, std::ostream* out) {
    *out << order.name;
}

class TwoSessionsTest : public testing::TestWithParam<EndingOrder> {};

// Two engines in one process share nothing a run depends on: each plays the same level as it
// would alone, however their frames interleave, and either may end first.
TEST_P(TwoSessionsTest, EachPlaysALevelAsItWouldAloneAndTheyEndInEitherOrder) {
    std::uint64_t alone = 0;
    {
        App::GameSession session(LevelOptions());
        // This session is destroyed at the end of the block, before the pair is built, so it
        // really does run alone.
        const std::vector<std::uint64_t> hashes = PlayInTurns({&session});
        ASSERT_EQ(hashes.size(), 1u);
        alone = hashes.front();
        EXPECT_EQ(session.GetEngine().Scenes().ActiveSceneIndex(), kLevelScene);
    }

    // Held by pointer so that either can be destroyed first; plain locals would always end in
    // reverse order of construction.
    auto first = std::make_unique<App::GameSession>(LevelOptions());
    auto second = std::make_unique<App::GameSession>(LevelOptions());
    const std::vector<std::uint64_t> hashes = PlayInTurns({first.get(), second.get()});
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_EQ(App::HashText(hashes[0]), App::HashText(alone));
    EXPECT_EQ(App::HashText(hashes[1]), App::HashText(alone));

    // These are references to the owners, so reset() below destroys the session itself and leaves
    // `first` or `second` empty.
    std::unique_ptr<App::GameSession>& endsFirst = GetParam().firstEndsFirst ? first : second;
    std::unique_ptr<App::GameSession>& endsLast = GetParam().firstEndsFirst ? second : first;
    endsFirst.reset();
    const std::uint64_t framesBefore = endsLast->FramesRun();
    // One frame after the other session's teardown is enough to touch anything the two might have
    // shared, and the count must rise by exactly one.
    endsLast->RunFrames(1);
    EXPECT_EQ(endsLast->FramesRun(), framesBefore + 1) << "the engine still alive runs on alone";
    endsLast.reset();
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoSessionsTest,
                         testing::Values(EndingOrder{"TheFirstEndsFirst", true},
                                         EndingOrder{"TheSecondEndsFirst", false}),
                         kNameOfCase);

}  // namespace
}  // namespace Tollmere::Testing
