/*
 * Raises the coin signal on the main screen and follows the coins that appear until they are gone.
 * The checks cover how many are made, where they start, how long they wait and fly, where they
 * land, and the sound and haptic of a landing. Waits and flights vary from coin to coin, so the
 * tests check ranges and run enough frames for the slowest coin to be done.
 */
#include "Scripts/Spawners/CoinSpawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/Objects/CoinScript.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Scripts::Spawners {
namespace {

using namespace Tollmere::Platform;

// The main screen as shipped, with its coin layer and "CoinImage".
class CoinSpawnerTest : public Testing::SessionFixture {
protected:
    void SetUp() override {
        // Must be set before Start, which creates the session from these options.
        options.audioDevice = &audio;
        Start();
        ASSERT_TRUE(RunUntilScene(1));
        RunFrames(1);  // the spawner's first frame: it hears the coins from now on
    }
    void TearDown() override {
        if (session) {
            GetEngine().InstallAudioDevice(nullptr);  // the device goes before the session
        }
    }

    std::vector<Objects::CoinScript*> Coins() { return GetScene().FindComponents<Objects::CoinScript>(); }
    std::size_t Selections() {
        std::size_t count = 0;
        for (const auto& played : Session().HapticsRecorder()->PlayedPresets()) {
            // The comparison adds 1 for a match and 0 otherwise.
            count += played.preset == HapticPreset::Selection;
        }
        return count;
    }
    void Spawn(int coins) { Signals::CoreGameSignals::Instance(GetEngine())->OnSpawnCoins.Raise(coins); }

    RecordingAudioDevice audio;
};

TEST_F(CoinSpawnerTest, NoCoinsForZeroOrANegativeCountAndAtMostTwentyAllAtOnce) {
    struct Case {
        int coins;
        std::size_t made;
    };
    // 57 is above the limit of twenty and 20 sits exactly on it; zero and a negative count must
    // both make nothing.
    for (const Case& c : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{57, 20}, Case{20, 20}}) {
        Spawn(c.coins);
        EXPECT_EQ(Coins().size(), c.made) << "for " << c.coins << " coins, in the same frame";
        for (Objects::CoinScript* coin : Coins()) {
            // Clears the coins, and the frame that follows lets them go, so the next case counts
            // only its own.
            GetEngine().Destroy(coin->GetSceneObject());
        }
        RunFrames(1);
    }
}

TEST_F(CoinSpawnerTest, EachCoinStartsInItsBoxWaitsAndFliesForTimesInTheirRanges) {
    Spawn(20);
    RunFrames(1);  // the coins' first frame places them
    const auto coins = Coins();
    ASSERT_EQ(coins.size(), 20u);
    for (Objects::CoinScript* coin : coins) {
        const glm::vec2 at = coin->GetSceneObject().GetComponent<RectTransform>()->anchoredPosition;
        // The box holds whole numbers with both ends included: 300 values across, from 200 to 499,
        // and 300 down, from -600 to -301.
        EXPECT_GE(at.x, 200.0f);
        EXPECT_LE(at.x, 499.0f);
        EXPECT_GE(at.y, -600.0f);
        EXPECT_LE(at.y, -301.0f);
        EXPECT_EQ(at, glm::round(at)) << "whole units";
        EXPECT_GE(coin->LatencySeconds(), 0.3f);
        EXPECT_LE(coin->LatencySeconds(), 0.6f);
    }
    // 41 frames since the spawn, about 0.68 s, so even the longest wait of 0.6 s is over and each
    // coin has its flight time.
    RunFrames(40);  // every coin is in flight by 0.6 s
    const RectTransform* icon = GetScene().Find("CoinImage")->GetComponent<RectTransform>();
    for (Objects::CoinScript* coin : Coins()) {
        EXPECT_GE(coin->FlightSeconds(), 0.5f);
        EXPECT_LE(coin->FlightSeconds(), 1.0f);
    }
    // The slowest coin waits 0.6 s and flies for 1.0 s, landing at 1.6 s; 103 frames are about
    // 1.72 s.
    RunFrames(62);  // 1.7 s: every coin has landed
    for (Objects::CoinScript* coin : Coins()) {
        const auto* rect = coin->GetSceneObject().GetComponent<RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, icon->anchoredPosition);
        EXPECT_EQ(rect->pivot, icon->pivot);
        EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 0.0f));
    }
    EXPECT_EQ(Selections(), 20u) << "each landing buzzes once";
    // 164 frames are about 2.73 s, more than a second after that latest landing at 1.6 s.
    RunFrames(61);  // a second after the last landing
    EXPECT_TRUE(Coins().empty());
}

TEST_F(CoinSpawnerTest, OneCoinTicksOnceWhenItLandsAndAddsNoMoney) {
    const int moneyBefore = Session().Store().GetInt("money", 0);
    Spawn(1);
    // 100 frames are about 1.67 s, enough for the longest wait and flight together.
    RunFrames(100);
    EXPECT_EQ(Selections(), 1u);
    std::size_t ticks = 0;
    for (const auto& played : audio.PlayedSounds()) {
        // A sound may have been recorded without a clip, so the pointer is tested before its name
        // is read.
        ticks += played.request.clip && played.request.clip->Name() == "coinTick";
    }
    EXPECT_EQ(ticks, 1u);
    // The coins are only for show: neither the saved money nor the amount on the label may change.
    EXPECT_EQ(Session().Store().GetInt("money", 0), moneyBefore);
    EXPECT_EQ(Managers::UIManager::Instance(GetEngine())->ShownMoney(), moneyBefore);
}

}  // namespace
}  // namespace Tollmere::Scripts::Spawners
