#include "App/Window/TurnFrames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "App/GameSession.h"
#include "App/Window/FramePacer.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/ZonedDateText.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/SavedKeys.h"
#include "Support/ShippedContent.h"
#include "Support/TemporaryFolder.h"

namespace Tollmere::App {
namespace {

namespace fs = std::filesystem;
namespace SavedKeys = Scripts::SavedKeys;

constexpr double kStart = 1'767'268'800.0;  // 2026-01-01 12:00:00 UTC
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMainScreen = 1;

std::unique_ptr<GameSession> StartSession(const fs::path& data, double clock) {
    SessionOptions options = Testing::ShippedContentOptions();
    options.persistentStore = !data.empty();
    options.dataDirectory = data;
    options.manualClockStart = clock;
    options.recordHaptics = true;
    options.recordSdk = true;
    return std::make_unique<GameSession>(std::move(options));
}

int SceneOf(GameSession& game) {
    return game.GetEngine().Scenes().ActiveSceneIndex();
}

// The window's first two turns: one at once, one after the first draw (`drawSeconds`).
void RunStartUpTurns(GameSession& game, FramePacer& pacer, double drawSeconds) {
    RunTurnFrames(game, pacer, pacer.Advance(0.0), nullptr);
    ReleaseTurnSaves(game);
    RunTurnFrames(game, pacer, pacer.Advance(drawSeconds), nullptr);
}

// What a crash leaves: the data folder's files as they stand, in another folder.
void CopyAsLeftByACrash(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        fs::copy(entry.path(), to / entry.path().filename());
    }
}

struct TimeAway {
    float offlineSeconds = -1.0f;
    int stationIncome = -1;
};

// A start on a data folder, up to its main screen's first frame.
TimeAway StartOn(const fs::path& data, double clock) {
    const std::unique_ptr<GameSession> game = StartSession(data, clock);
    FramePacer pacer;
    RunStartUpTurns(*game, pacer, 2 * kFrame);
    EXPECT_EQ(SceneOf(*game), kMainScreen);
    const auto* time = Scripts::Managers::TimeManager::Instance(game->GetEngine());
    return {time ? time->GetOfflineSeconds() : -1.0f, game->Store().GetInt(SavedKeys::kStationIncome, -1)};
}

TEST(TurnFrames, NoSceneIsShownBeforeItsFirstFrameAndTheFramesKeepRealTime) {
    const std::unique_ptr<GameSession> game = StartSession({}, kStart);
    FramePacer pacer;
    int hooks = 0;
    const auto countHook = [&hooks] { ++hooks; };

    // The first turn comes before any frame is due: the start-up scene's first runs ahead.
    EXPECT_EQ(RunTurnFrames(*game, pacer, pacer.Advance(0.0), countHook), 1);
    EXPECT_EQ(SceneOf(*game), 0);
    EXPECT_TRUE(game->ActiveSceneHasRun());

    // The first draw took four frames' time, three due: the second frame switches to the main
    // screen, whose first frame runs and is shown at once; the frame left waits.
    EXPECT_EQ(RunTurnFrames(*game, pacer, pacer.Advance(4 * kFrame), countHook), 2);
    EXPECT_EQ(SceneOf(*game), kMainScreen);
    EXPECT_EQ(game->FramesInActiveScene(), 1u);

    // The next turn, a frame later, runs its own frame and the one left over.
    EXPECT_EQ(RunTurnFrames(*game, pacer, pacer.Advance(kFrame), countHook), 2);
    EXPECT_EQ(game->FramesRun(), 5u) << "five frames' time, five frames";
    EXPECT_EQ(hooks, 5);
    ReleaseTurnSaves(*game);
}

// The main screen's first frame credits the time away (the station's income, the lives) and
// moves the saved log-out time to now. Those saves reach the file only once the frame is shown,
// so a crash before then must leave the file as it was, and the next start must credit the same
// time again: nothing the player was shown is lost, and nothing is credited twice.
TEST(TurnFrames, TheFirstFramesSavesWaitUntilItIsShownAndACrashBeforeThenLosesNothing) {
    Testing::TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    {
        Platform::Log log;
        const std::unique_ptr<Platform::SettingsStore> store = Platform::SettingsStore::Open(data, log);
        store->SetString(SavedKeys::kLogOutTime, Platform::FormatZonedDateTime(kStart - 1000.0));
        ASSERT_TRUE(store->Flush());
    }

    const std::unique_ptr<GameSession> game = StartSession(data, kStart);
    FramePacer pacer;
    RunStartUpTurns(*game, pacer, 2 * kFrame);
    ASSERT_EQ(SceneOf(*game), kMainScreen);
    const int shownIncome = game->Store().GetInt(SavedKeys::kStationIncome, -1);
    ASSERT_GT(shownIncome, 0) << "1000 s away earn the station some income";

    fs::create_directories(folder.Path() / "before");
    CopyAsLeftByACrash(data, folder.Path() / "before");
    const TimeAway beforeShown = StartOn(folder.Path() / "before", kStart + 10.0);
    EXPECT_EQ(beforeShown.offlineSeconds, 1010.0f) << "the time away is counted from the old log-out time";
    EXPECT_GE(beforeShown.stationIncome, shownIncome);

    ReleaseTurnSaves(*game);
    fs::create_directories(folder.Path() / "after");
    CopyAsLeftByACrash(data, folder.Path() / "after");
    const TimeAway afterShown = StartOn(folder.Path() / "after", kStart + 10.0);
    EXPECT_EQ(afterShown.offlineSeconds, 10.0f) << "only the time since the frame was shown";
    EXPECT_EQ(afterShown.stationIncome, shownIncome);
}

}  // namespace
}  // namespace Tollmere::App
