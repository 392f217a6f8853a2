/*
 * Pins down what a contact hook may do to the physics world during a step. The parameterised test
 * moves a visitor into a trigger whose hook tries one change per case; the refusal has to surface
 * as a test failure, which the hook expects, and most cases then check after the step that the
 * target is as it was. The second test covers the permitted way: work passed to WhenUnlocked runs
 * after the current hook returns and before the next one.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "PhysicsFixture.h"
#include "Support/CaseNames.h"

namespace Tollmere::Platform::Testing {
namespace {

// Passed only to Step calls that must be refused, so no simulation here advances by it.
constexpr float kStep = 1.0f / 60.0f;

// What a hook may reach, all far from the hook's trigger: a box on a dynamic body at rest without
// gravity, a body with no collider, and a static rock.
struct Targets {
    PhysicsWorld& world;
    RigidBody& crate;
    BoxCollider& crateBox;
    RigidBody& sled;
    SceneObject& rock;
    BoxCollider& rockBox;
};

// Runs one change from inside its first contact hook, expecting it refused.
struct LockedHook : Behaviour {
    std::function<void()> change;
    const char* refusal = "";
    int calls = 0;
    // Counts each call but tries the change on the first alone, so the test can tell a hook that
    // never ran from one that ran twice. EXPECT_NONFATAL_FAILURE passes when change() raises
    // exactly one non-fatal failure whose text contains the refusal, so a change that goes through
    // quietly fails the test.
    void OnTriggerBegin(Collider&) override {
        if (calls++ == 0) {
            EXPECT_TRUE(Engine().Physics().IsLocked());
            EXPECT_NONFATAL_FAILURE(change(), refusal);
        }
    }
};

struct LockedChangeCase {
    const char* name;
    std::function<void(Targets&)> change;
    // Holds after the step when the refused change left everything as it was.
    std::function<void(Targets&)> unchanged;
    // The step case replaces this, because Step refuses with a text of its own.
    const char* refusal = "the physics world is locked";
};

// gtest finds this overload by argument-dependent lookup and prints the name instead of the
// struct's raw bytes.
void PrintTo(const LockedChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class WorldLockTest : public PhysicsFixture, public ::testing::WithParamInterface<LockedChangeCase> {};

TEST_P(WorldLockTest, AChangeToTheWorldFromAContactHookIsRefusedAndChangesNothing) {
    // Crate, sled and rock each stand 20 from the trap, so the visitor causes the one contact.
    SceneObject& crateObject = Object("crate", {20.0f, 0.0f, 0.0f});
    BoxCollider& crateBox = Box(crateObject);
    RigidBody& crate = Body(crateObject, false, false);
    RigidBody& sled = Body(Object("sled", {0.0f, 0.0f, 20.0f}), false, false);
    SceneObject& rock = Object("rock", {-20.0f, 0.0f, 0.0f});
    BoxCollider& rockBox = Box(rock);
    Targets targets{World(), crate, crateBox, sled, rock, rockBox};

    SceneObject& trap = Object("trap", {0.0f, 0.0f, 0.0f});
    Box(trap, glm::vec3(1.0f), true);
    auto& hook = trap.AddComponent<LockedHook>();
    // The lambda refers to locals of this test, so it may be called only while the test body runs,
    // as it is during RunFrames below.
    hook.change = [&] { GetParam().change(targets); };
    hook.refusal = GetParam().refusal;
    SceneObject& visitor = Object("visitor", {0.0f, 3.0f, 0.0f});
    Box(visitor);
    RigidBody& visitorBody = Body(visitor, true);
    // The visitor spends one frame 3 above the trap, so the move that follows is what begins the
    // contact. Two frames then show that a lasting overlap does not call the hook again.
    RunFrames(1);
    visitorBody.MovePosition({0.0f, 0.0f, 0.0f});
    RunFrames(2);

    // Without this, a trap that never fired would let a case pass with its change untried.
    ASSERT_EQ(hook.calls, 1);
    EXPECT_FALSE(World().IsLocked());
    // Empty for the cases given nullptr, where the refusal itself is the check.
    if (GetParam().unchanged) {
        GetParam().unchanged(targets);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, WorldLockTest,
    ::testing::Values(
        LockedChangeCase{"step", [](Targets& targets) { targets.world.Step(kStep); }, nullptr,
                         "steps never nest"},
        LockedChangeCase{"make a body kinematic", [](Targets& targets) { targets.crate.SetKinematic(true); },
                         [](Targets& targets) { EXPECT_FALSE(targets.crate.IsKinematic()); }},
        LockedChangeCase{"turn gravity on", [](Targets& targets) { targets.crate.SetUseGravity(true); },
                         [](Targets& targets) {
                             EXPECT_FALSE(targets.crate.UsesGravity());
                             EXPECT_EQ(targets.crate.GetTransform().Position().y, 0.0f) << "never fell";
                         }},
        LockedChangeCase{"set a mass", [](Targets& targets) { targets.crate.SetMass(5.0f); },
                         [](Targets& targets) { EXPECT_EQ(targets.crate.Mass(), 1.0f); }},
        LockedChangeCase{"set a velocity",
                         [](Targets& targets) {
                             targets.crate.SetVelocity({0.0f, 3.0f, 0.0f});
                         },
                         [](Targets& targets) { EXPECT_EQ(targets.crate.Velocity(), glm::vec3(0.0f)); }},
        LockedChangeCase{
            "set a spin",
            [](Targets& targets) {
                targets.crate.SetAngularVelocity({0.0f, 3.0f, 0.0f});
            },
            [](Targets& targets) { EXPECT_EQ(targets.crate.AngularVelocity(), glm::vec3(0.0f)); }},
        LockedChangeCase{"blow a body away",
                         [](Targets& targets) {
                             // The blast is 1 from the crate with a radius of 5, so an accepted
                             // push would leave a speed of 10 * (1 - 1/5) = 8.
                             targets.crate.AddExplosionForce(10.0f, {19.0f, 0.0f, 0.0f}, 5.0f, 1.0f);
                         },
                         [](Targets& targets) { EXPECT_EQ(targets.crate.Velocity(), glm::vec3(0.0f)); }},
        LockedChangeCase{"make a solid a trigger",
                         [](Targets& targets) { targets.crateBox.SetTrigger(true); },
                         [](Targets& targets) { EXPECT_FALSE(targets.crateBox.IsTrigger()); }},
        LockedChangeCase{
            "resize a box", [](Targets& targets) { targets.crateBox.SetSize(glm::vec3(4.0f)); },
            [](Targets& targets) {
                EXPECT_EQ(targets.crateBox.Size(), glm::vec3(1.0f));
                RaycastHit hit;
                // The crate stands at x = 20, so its unit box ends at 20.5 and a box of size 4
                // would end at 22. A ray down at 21.8 misses unless the refused size reached the
                // shape in the world.
                EXPECT_FALSE(targets.world.Raycast({21.8f, 5.0f, 0.0f}, {0, -1, 0}, 10.0f, AllLayers, hit));
            }},
        LockedChangeCase{"move a box off centre",
                         [](Targets& targets) {
                             targets.crateBox.SetCenter({0.0f, 2.0f, 0.0f});
                         },
                         [](Targets& targets) { EXPECT_EQ(targets.crateBox.Center(), glm::vec3(0.0f)); }},
        LockedChangeCase{"add a body", [](Targets& targets) { targets.rock.AddComponent<RigidBody>(); },
                         [](Targets& targets) { EXPECT_EQ(targets.rockBox.AttachedRigidBody(), nullptr); }},
        LockedChangeCase{
            "add a collider", [](Targets& targets) { targets.rock.AddComponent<BoxCollider>(); },
            [](Targets& targets) {
                Collider* found[4];
                // The one hit is the rock's own collider; the array has room for more, so a
                // refused collider that got in would be counted.
                EXPECT_EQ(targets.world.OverlapSphere({-20.0f, 0.0f, 0.0f}, 0.1f, found, AllLayers), 1);
            }},
        LockedChangeCase{"take a body out",
                         [](Targets& targets) { targets.sled.GetSceneObject().SetActive(false); }, nullptr},
        LockedChangeCase{"take a collider out", [](Targets& targets) { targets.rock.SetActive(false); },
                         nullptr},
        LockedChangeCase{
            "hang a collider under a body",
            [](Targets& targets) { targets.rock.SetParent(&targets.crate.GetSceneObject(), true); },
            [](Targets& targets) { EXPECT_EQ(targets.rockBox.AttachedRigidBody(), nullptr); }}),
    Tollmere::Testing::kNameOfCase);

// A hook hands over what it needs changed. The work runs once the hook has returned and before
// the next hook, so that hook finds it done; it may change the world, but not step it.
struct BodyGiver : Behaviour {
    explicit BodyGiver(std::vector<std::string>& sink) : log(&sink) {}
    void OnTriggerBegin(Collider&) override {
        PhysicsWorld& world = Engine().Physics();
        // Captured by reference, world still names the engine's world and not a local copy, so it
        // stays valid when the work runs after this hook has returned.
        world.WhenUnlocked([this, &world] {
            log->push_back("work");
            EXPECT_FALSE(world.IsLocked());
            // Kinematic, so that the trap does not start to fall once it has a body.
            GetSceneObject().AddComponent<RigidBody>().SetKinematic(true);
            EXPECT_NONFATAL_FAILURE(world.Step(kStep), "steps never nest");
            // The world is unlocked while work runs, so this call runs on the spot, ahead of the
            // second work that is already waiting.
            world.WhenUnlocked([this] { log->push_back("work handed on"); });
        });
        world.WhenUnlocked([this] { log->push_back("second work"); });
        log->push_back("hook returns");
    }
    // Not owned: the sink has to outlive the component.
    std::vector<std::string>* log;
};

class DeferredWorkTest : public PhysicsFixture {};

TEST_F(DeferredWorkTest, WorkAHookHandsOverRunsInOrderBeforeTheNextHookAndMayChangeButNotStepTheWorld) {
    SceneObject& trap = Object("trap", {0.0f, 0.0f, 0.0f});
    BoxCollider& trapBox = Box(trap, glm::vec3(1.0f), true);
    // The giver is added ahead of the recorder on the same object and its hook is called first, so
    // the recorder's line shows that the work was done before the next hook. Both write to the
    // same list, which gives one order for hooks and work.
    trap.AddComponent<BodyGiver>(events);
    Recorder(trap, "trap");
    SceneObject& visitor = Object("visitor", {0.0f, 3.0f, 0.0f});
    Box(visitor);
    Recorder(visitor, "visitor");
    RigidBody& visitorBody = Body(visitor, true);
    RunFrames(1);
    visitorBody.MovePosition({0.0f, 0.0f, 0.0f});
    RunFrames(1);

    EXPECT_EQ(events, (std::vector<std::string>{"hook returns", "work", "work handed on", "second work",
                                                "trap:trigger-begin:visitor", "visitor:trigger-begin:trap"}));
    ASSERT_NE(trap.GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(trapBox.AttachedRigidBody(), trap.GetComponent<RigidBody>()) << "the new body is in the world";
    EXPECT_FALSE(World().IsLocked());

    // Outside a hook the world is unlocked and the work runs at once.
    bool ran = false;
    World().WhenUnlocked([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Tollmere::Platform::Testing
