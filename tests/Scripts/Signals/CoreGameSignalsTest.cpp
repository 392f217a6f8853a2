/*
 * Checks the signal hubs that game code finds through the engine, across scene switches. The tests
 * cover the sound settings written at start, the full table of signals in each of two scenes, and
 * what becomes of listeners when their scene is unloaded. Scene changes go through the game's own
 * OnLevelLoad signal or its normal start, so hubs and listeners are torn down in their real order.
 */
#include "Scripts/Signals/CoreGameSignals.h"

#include <gtest/gtest.h>

#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/SignalTable.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Scripts::Signals {
namespace {

class CoreGameSignalsTest : public Testing::SessionFixture {};

TEST_F(CoreGameSignalsTest, WritesTheSoundDefaultsOnlyWhenAbsent) {
    Start();
    // The fallback of -1 would show through if the key were missing, so reading 1 proves that a
    // value was stored.
    EXPECT_EQ(Session().Store().GetInt("music_on", -1), 1);
    EXPECT_EQ(Session().Store().GetInt("sound_on", -1), 1);
    // Stands for a player who turned music off before the next scene opens; a default written
    // there would turn it back on.
    Session().Store().SetInt("music_on", 0);
    ASSERT_TRUE(RunUntilScene(1));
    EXPECT_EQ(Session().Store().GetInt("music_on", -1), 0) << "the switch's choice is never overwritten";
}

TEST_F(CoreGameSignalsTest, EveryScenesHubHasAllThirtySevenSignals) {
    Start();
    EXPECT_EQ(SignalTable::OfEngine(GetEngine()).Entries().size(), 37u);
    ASSERT_TRUE(RunUntilScene(1));
    const SignalTable table = SignalTable::OfEngine(GetEngine());
    EXPECT_EQ(table.Entries().size(), 37u);
    // An assertion, because the pointer is dereferenced on the next line.
    ASSERT_NE(table.Find("UISignals.OnShowTimer"), nullptr);
    EXPECT_EQ(table.Find("UISignals.OnShowTimer")->type, SignalArgumentType::Text);
    EXPECT_EQ(table.Find("LevelSignals.OnGrabTutorial")->type, SignalArgumentType::Bool);
}

TEST_F(CoreGameSignalsTest, AListenerOfTheOldSceneIsNeverCalledAfterASwitch) {
    // Counts outside itself, so that its count can be read after it is gone.
    struct Listener : Platform::Behaviour {
        int* heard = nullptr;
        // Subscribes and never removes itself, so nothing but the scene switch can end its
        // subscription.
        void OnActivate() override {
            LevelSignals::Instance(Engine())->OnFailedMove.Add(this, &Listener::Hear);
        }
        void Hear() { ++*heard; }
    };
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    int oldHeard = 0;
    Listener& old = GetScene().CreateObject("old listener").AddComponent<Listener>();
    // Must be set before the first raise, because Hear writes through this pointer.
    old.heard = &oldHeard;
    Platform::Ref<Listener> oldRef(&old);
    LevelSignals::Instance(GetEngine())->OnFailedMove.Raise();
    EXPECT_EQ(oldHeard, 1);
    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    // The reference turns empty once its object is destroyed, which proves that the old listener
    // is gone before the next raise.
    EXPECT_FALSE(oldRef);
    int newHeard = 0;
    GetScene().CreateObject("new listener").AddComponent<Listener>().heard = &newHeard;
    LevelSignals::Instance(GetEngine())->OnFailedMove.Raise();
    EXPECT_EQ(oldHeard, 1) << "the old scene's listener heard the new scene's raise";
    EXPECT_EQ(newHeard, 1) << "the raise reaches the new scene's listeners";
}

TEST_F(CoreGameSignalsTest, ListenersFindTheirHubToUnsubscribeWhenTheSceneIsUnloaded) {
    struct Listener : Platform::Behaviour {
        bool* foundHub = nullptr;
        void OnActivate() override {
            LevelSignals::Instance(Engine())->OnFailedMove.Add(this, &Listener::Hear);
        }
        void OnDeactivate() override {
            // Runs while the scene is being unloaded. A hub destroyed before its listeners would
            // be null here, hence the check before it is used.
            LevelSignals* hub = LevelSignals::Instance(Engine());
            *foundHub = hub != nullptr;
            if (hub) {
                hub->OnFailedMove.Remove(this, &Listener::Hear);
            }
        }
        void Hear() {}
    };
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    // Starts false, so it ends true only if OnDeactivate ran and found the hub.
    bool foundHub = false;
    auto& listener = GetScene().CreateObject("listener").AddComponent<Listener>();
    listener.foundHub = &foundHub;
    CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    EXPECT_TRUE(foundHub);
}

}  // namespace
}  // namespace Tollmere::Scripts::Signals
