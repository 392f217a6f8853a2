/*
 * Checks how signals keep their handlers and call them: order, removal, changes and nested raises
 * during a raise, targets that are inactive or gone, the engine's raise tap, and subscriptions
 * tied to a behaviour's activation. Listeners append what they hear to a shared log, so a test
 * raises a signal and compares the log with the calls it expects. Handler counts include the
 * do-nothing handler every signal starts with, so they are one higher than the number of entries
 * added.
 */
#include "Platform/Core/Signal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/OfflineServices.h"
#include "Platform/Routines/Behaviour.h"
#include "Support/CaseNames.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

std::vector<std::string> g_calls;

// Hear and Other share a signature, so the same target can be registered with two different
// operations, and the log text tells which one was called.
struct Listener : Behaviour {
    std::string name;
    Signal<int>* chained = nullptr;
    void Hear(int value) { g_calls.push_back(name + ":" + std::to_string(value)); }
    void Other(int value) { g_calls.push_back(name + " other:" + std::to_string(value)); }
    // Logs before it raises and passes on value + 1, so both the nesting and the source of a value
    // can be read from the log.
    void RaiseChained(int value) {
        g_calls.push_back(name + " raises");
        chained->Raise(value + 1);
    }
};

class SignalTest : public Testing::EngineFixture {
protected:
    void SetUp() override { g_calls.clear(); }

    // The listener is added to the running scene and hears signals straight away, without a frame
    // having to run first.
    Listener& MakeListener(const std::string& name) {
        auto& listener = GetScene().CreateObject(name).AddComponent<Listener>();
        listener.name = name;
        return listener;
    }
};

TEST_F(SignalTest, StartsWithOnlyTheDoNothingHandlerAndRaisesSafely) {
    Signal<int> signal("Test.OnNumber");
    EXPECT_EQ(signal.HandlerCount(), 1u);
    signal.Raise(3);
    EXPECT_TRUE(g_calls.empty());
}

struct RemovalCase {
    const char* description;
    std::vector<std::string> operations;  // "+a", "-a", "+a2" (other op), "-a2"
    std::vector<std::string> expectedCalls;
    // Counts the do-nothing handler too: two listeners left over make 3.
    std::size_t expectedHandlers;
};

// GoogleTest finds this function by its name and argument type and prints the description where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.description;
}

class SignalRemovalTest : public SignalTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SignalRemovalTest, AddsAndRemovesAsListed) {
    const RemovalCase& c = GetParam();
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    Signal<int> signal("Test.OnNumber");
    for (const std::string& op : c.operations) {
        // The first character adds or removes, the second picks the listener, and the presence of
        // a third picks Other over Hear. "-a2" thus removes a's Other and leaves a's Hear alone.
        Listener& who = op[1] == 'a' ? a : b;
        const bool other = op.size() > 2;
        if (op[0] == '+') {
            signal.Add(&who, other ? &Listener::Other : &Listener::Hear);
        } else {
            signal.Remove(&who, other ? &Listener::Other : &Listener::Hear);
        }
    }
    signal.Raise(7);
    EXPECT_EQ(g_calls, c.expectedCalls) << c.description;
    EXPECT_EQ(signal.HandlerCount(), c.expectedHandlers) << c.description;
}

// The order of calls shows which of two equal entries was removed. After "+a", "+b", "+a", "-a"
// the calls are a:7, b:7 because the later a went; had the earlier one gone, they would be b:7,
// a:7.
INSTANTIATE_TEST_SUITE_P(
    Table, SignalRemovalTest,
    ::testing::Values(
        RemovalCase{"handlers run in the order added", {"+a", "+b"}, {"a:7", "b:7"}, 3},
        RemovalCase{"removing a handler never added changes nothing", {"+a", "-b"}, {"a:7"}, 2},
        RemovalCase{"removing twice leaves the rest", {"+a", "+b", "-a", "-a"}, {"b:7"}, 2},
        RemovalCase{"removal takes the most recent equal entry", {"+a", "+b", "+a", "-a"}, {"a:7", "b:7"}, 3},
        RemovalCase{
            "same target, other operation is a different handler", {"+a", "+a2", "-a"}, {"a other:7"}, 2},
        RemovalCase{"removing every listener keeps the do-nothing handler", {"+a", "-a"}, {}, 1}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.description); });

TEST_F(SignalTest, ChangesDuringARaiseCountFromTheNextRaise) {
    struct Changer : Behaviour {
        Signal<int>* signal = nullptr;
        Listener* late = nullptr;
        void Hear(int) {
            g_calls.push_back("changer");
            // Both changes hit the list while it is being raised: the handler takes itself out and
            // puts in another listener.
            signal->Remove(this, &Changer::Hear);
            signal->Add(late, &Listener::Hear);
        }
    };
    Signal<int> signal("Test.OnNumber");
    Listener& late = MakeListener("late");
    auto& changer = GetScene().CreateObject("changer").AddComponent<Changer>();
    changer.signal = &signal;
    changer.late = &late;
    signal.Add(&changer, &Changer::Hear);

    signal.Raise(1);
    // The raise keeps to the handlers it began with, so late does not hear 1. The second raise
    // finds late alone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"changer"}));
    g_calls.clear();
    signal.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:2"}));
}

TEST_F(SignalTest, NestedRaisesCompleteBeforeTheOuterRaiseMovesOn) {
    Signal<int> outer("Test.OnOuter");
    Signal<int> inner("Test.OnInner");
    Listener& raiser = MakeListener("raiser");
    raiser.chained = &inner;
    Listener& afterRaiser = MakeListener("after");
    Listener& innerListener = MakeListener("inner");
    outer.Add(&raiser, &Listener::RaiseChained);
    outer.Add(&afterRaiser, &Listener::Hear);
    inner.Add(&innerListener, &Listener::Hear);

    outer.Raise(1);
    // The inner signal carries 1 + 1 = 2 and is heard in full before the outer raise reaches its
    // second handler.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"raiser raises", "inner:2", "after:1"}));
}

TEST_F(SignalTest, DestroyedTargetsAreSkipped) {
    Signal<int> signal("Test.OnNumber");
    Listener& gone = MakeListener("gone");
    Listener& stays = MakeListener("stays");
    signal.Add(&gone, &Listener::Hear);
    signal.Add(&stays, &Listener::Hear);
    // Neither listener is taken off the signal, so skipping the destroyed one is up to the raise.
    // The two raises cover both stages, before and after the frame that frees it.
    GetEngine().Destroy(gone.GetSceneObject());
    signal.Raise(1);  // being destroyed: no further hook
    RunFrames(1);
    signal.Raise(2);  // gone: its memory is freed
    EXPECT_EQ(g_calls, (std::vector<std::string>{"stays:1", "stays:2"}));
}

TEST_F(SignalTest, TheRaiseTapSeesNameAndArgumentBeforeTheHandlers) {
    Listener& listener = MakeListener("listener");
    Listener& hub = MakeListener("hub");
    // The tap writes to the same log as the listeners, so the expected list also proves that it
    // runs first. A signal without an argument shows up as "none".
    GetEngine().SetRaiseTap([&](std::string_view name, const SignalArgument& argument) {
        g_calls.push_back(
            "tap " + std::string(name) + "=" +
            (std::holds_alternative<int>(argument) ? std::to_string(std::get<int>(argument)) : "none"));
    });
    // The hub ties the signal to the engine that runs the hub, and the tap of that engine is the
    // one told about raises.
    Signal<int> number(hub, "Test.OnNumber");
    Signal<> plain(hub, "Test.OnPlain");
    Signal<> ownOnly("Test.OnOwn");  // no hub: no engine's tap sees it
    number.Add(&listener, &Listener::Hear);
    number.Raise(4);
    plain.Raise();
    ownOnly.Raise();
    GetEngine().SetRaiseTap(nullptr);
    // With the tap removed, the value 5 reaches the listener alone.
    number.Raise(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"tap Test.OnNumber=4", "listener:4", "tap Test.OnPlain=none",
                                                 "listener:5"}));
}

TEST_F(SignalTest, TheRaiseTapBelongsToTheEngineThatRunsTheHub) {
    int tappedHere = 0;
    int tappedThere = 0;
    GetEngine().SetRaiseTap([&](std::string_view, const SignalArgument&) { ++tappedHere; });
    {
        // A second engine alive at the same time (a bot run beside the game) has its own tap.
        OfflineServices second;
        // The services are declared before the engine that was given them, so they are destroyed
        // after it.
        Engine other(second.Services());
        other.Scenes().Register(0, [](Scene&) {});
        other.Scenes().LoadImmediately(0);
        other.SetRaiseTap([&](std::string_view, const SignalArgument&) { ++tappedThere; });
        Listener& thereHub = other.ActiveScene()->CreateObject("hub").AddComponent<Listener>();
        Signal<> there(thereHub, "Test.OnThere");
        there.Raise();
        // Created while the second engine is alive, but its hub lives in the fixture's scene, so
        // its raises go to the first tap. Two raises here against one there keep a mix-up of the
        // counters from passing unnoticed.
        Signal<> here(MakeListener("hub"), "Test.OnHere");
        here.Raise();
        here.Raise();
    }
    EXPECT_EQ(tappedHere, 2);
    EXPECT_EQ(tappedThere, 1);
    GetEngine().SetRaiseTap(nullptr);
}

TEST_F(SignalTest, AnInactiveListenerThatKeptItsEntryHearsNothingUntilActiveAgain) {
    Signal<int> signal("Test.OnNumber");
    Listener& listener = MakeListener("sleeper");
    signal.Add(&listener, &Listener::Hear);  // never removed by hand
    // The entry stays in the signal, since a plain Add is not tied to activation. Only the
    // delivery is held back, and the value missed meanwhile is not made up for later.
    listener.GetSceneObject().SetActive(false);
    signal.Raise(1);
    listener.GetSceneObject().SetActive(true);
    signal.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sleeper:2"}));
}

TEST_F(SignalTest, ANullTargetIsRefusedAndTheSignalStillRaises) {
    Signal<int> signal("Test.OnNumber");
    // The cast names the listener type, which a bare null pointer would not give to Add. The
    // reported failure must contain the signal's name.
    EXPECT_NONFATAL_FAILURE(signal.Add(static_cast<Listener*>(nullptr), &Listener::Hear), "Test.OnNumber");
    EXPECT_EQ(signal.HandlerCount(), 1u);
    signal.Raise(1);
    EXPECT_TRUE(g_calls.empty());
}

// A behaviour that subscribes through the helper whenever it is activated, as the game's
// managers do, and never removes anything itself.
struct Subscriber : Behaviour {
    Signal<int>* signal = nullptr;
    Signal<int>* second = nullptr;
    std::string name;
    // Dereferences signal without a check, so it must be set before the first activation. The
    // tests can set it after AddComponent because hooks wait for the build to finish. The second
    // signal is optional.
    void OnActivate() override {
        SubscribeTo(*signal, &Subscriber::Hear);
        if (second) {
            SubscribeTo(*second, &Subscriber::Hear);
        }
    }
    void Hear(int value) { g_calls.push_back(name + ":" + std::to_string(value)); }
    // Lets a test drop the subscriptions while the behaviour stays active, which separates
    // releasing from deactivating.
    void Release() { ReleaseSubscriptions(); }
};

TEST_F(SignalTest, SubscriptionsThroughTheHelperEndWithDeactivationAndComeBackOnce) {
    Signal<int> signal("Test.OnNumber");
    Signal<int> second("Test.OnSecond");
    Subscriber* subscriber = nullptr;
    Build([&](Scene& scene) {
        subscriber = &scene.CreateObject("subscriber").AddComponent<Subscriber>();
        subscriber->signal = &signal;
        subscriber->second = &second;
        subscriber->name = "s";
    });
    EXPECT_EQ(signal.HandlerCount(), 2u);
    EXPECT_EQ(second.HandlerCount(), 2u);

    subscriber->GetSceneObject().SetActive(false);
    EXPECT_EQ(signal.HandlerCount(), 1u) << "released by the lifecycle, not by the behaviour";
    EXPECT_EQ(second.HandlerCount(), 1u);

    // With the build this makes three activations. Entries that were not released in between would
    // pile up, and "s:1" would be logged three times.
    subscriber->GetSceneObject().SetActive(true);
    subscriber->GetSceneObject().SetActive(false);
    subscriber->GetSceneObject().SetActive(true);
    signal.Raise(1);
    second.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s:1", "s:2"}))
        << "one entry per signal, however often activated";

    subscriber->Release();
    signal.Raise(3);
    EXPECT_EQ(signal.HandlerCount(), 1u);
    EXPECT_EQ(g_calls.size(), 2u);

    // Deactivation now has nothing left to release and must leave the do-nothing handler in place.
    GetEngine().Destroy(subscriber->GetSceneObject());
    RunFrames(1);
    EXPECT_EQ(signal.HandlerCount(), 1u);
}

TEST_F(SignalTest, ASubscriptionThatOutlivesItsSignalIsReleasedHarmlessly) {
    Subscriber* subscriber = nullptr;
    // Held by pointer so that the test can end the signal while the subscription to it is still
    // recorded.
    auto signal = std::make_unique<Signal<int>>("Test.OnShortLived");
    Build([&](Scene& scene) {
        subscriber = &scene.CreateObject("subscriber").AddComponent<Subscriber>();
        subscriber->signal = signal.get();
    });
    subscriber->name = "s";
    signal.reset();
    Signal<int> fresh("Test.OnFresh");
    // Replaced before the next activation, because the old pointer now refers to freed memory and
    // OnActivate would follow it.
    subscriber->signal = &fresh;
    // Releasing passes over the freed signal (the address sanitizer would see a touch) and the
    // next activation subscribes to the new one alone.
    subscriber->GetSceneObject().SetActive(false);
    subscriber->GetSceneObject().SetActive(true);
    fresh.Raise(9);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s:9"}));
    EXPECT_EQ(fresh.HandlerCount(), 2u);
}

}  // namespace
}  // namespace Tollmere::Platform
