/*
 * Checks when lifecycle hooks run and in what order: on activation, deferred destruction,
 * singleton claims, scene switches, quitting, template copies and reparenting. Most tests build a
 * small scene whose Recorder behaviours append "name.hook" entries to one shared log, make a
 * change, run frames and compare the entries gathered since the log was last emptied. Because
 * expectations compare whole lists, an extra, missing or misplaced hook fails a test just as a
 * wrong one does.
 */
#include "Platform/Core/Lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Scene.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/Store/SettingsStore.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

std::vector<std::string> g_hooks;

struct Recorder : Behaviour {
    std::string name;
    explicit Recorder(std::string n = "") : name(std::move(n)) {}
    void Note(const char* hook) { g_hooks.push_back(name + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class LifecycleTest : public Testing::EngineFixture {
protected:
    // The log is a global and would otherwise carry entries from one test into the next.
    void SetUp() override { g_hooks.clear(); }
    // Hands over the entries and leaves the log empty, so each expectation covers only the hooks
    // since the previous call. Calling it without using the result discards what setup steps
    // logged.
    std::vector<std::string> Take() { return std::exchange(g_hooks, {}); }
};

using Hooks = std::vector<std::string>;

TEST_F(LifecycleTest, AnInactiveSubtreeRunsNoHooksUntilActivatedThenRunsThemInPreOrder) {
    SceneObject* layout = nullptr;
    Build([&](Scene& scene) {
        layout = &scene.CreateObject("layout");
        // Switched off before the children and components are added, so the whole subtree is built
        // under an inactive root.
        layout->SetActive(false);
        layout->AddComponent<Recorder>("root");
        SceneObject& a = scene.CreateObject("a", layout);
        a.AddComponent<Recorder>("a");
        scene.CreateObject("a1", &a).AddComponent<Recorder>("a1");
        scene.CreateObject("b", layout).AddComponent<Recorder>("b");
    });
    RunFrames(3);
    EXPECT_TRUE(Take().empty());

    layout->SetActive(true);
    // Each object gets create and activate as a pair before its children get theirs, and a1, below
    // a, comes before a's sibling b.
    EXPECT_EQ(Take(), (Hooks{"root.create", "root.activate", "a.create", "a.activate", "a1.create",
                             "a1.activate", "b.create", "b.activate"}));

    layout->SetActive(false);
    layout->SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"root.deactivate", "a.deactivate", "a1.deactivate", "b.deactivate",
                             "root.activate", "a.activate", "a1.activate", "b.activate"}))
        << "creation runs once only";
}

TEST_F(LifecycleTest, AnObjectActivatedDuringAFrameHasItsFirstFrameInTheNextOne) {
    struct Activator : Behaviour {
        SceneObject* target = nullptr;
        void OnFrame() override {
            if (target) {
                target->SetActive(true);
                // Cleared after use so that later frames do not activate the object again.
                target = nullptr;
            }
        }
    };
    SceneObject* late = nullptr;
    Build([&](Scene& scene) {
        // The activator runs first in the frame, then the object it activates would be next in
        // the pass: it must still wait for the next frame.
        scene.CreateObject("activator").AddComponent<Activator>();
        late = &scene.CreateObject("late");
        late->AddComponent<Recorder>("late");
        // The recorder was added while the object was still active, yet the list checked below
        // holds one create and no deactivate. Hooks of a scene under construction therefore wait
        // until the build function has returned, and what counts is the state the object has by
        // then.
        late->SetActive(false);
    });
    // The target is handed over after the build, so the activation happens inside the frame that
    // follows.
    GetScene().FindComponent<Activator>()->target = late;
    RunFrames(1);
    const std::uint64_t activatedIn = Frame();
    EXPECT_EQ(Take(), (Hooks{"late.create", "late.activate"}));
    RunFrames(1);
    EXPECT_EQ(Frame(), activatedIn + 1);
    EXPECT_EQ(Take(), (Hooks{"late.first", "late.frame"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnFalse) {
    Recorder* recorder = nullptr;
    Build([&](Scene& scene) { recorder = &scene.CreateObject("doomed").AddComponent<Recorder>("doomed"); });
    RunFrames(1);
    Take();
    // The raw pointer dangles once the object is freed, so the checks after the frame go through
    // these refs instead.
    Ref<Recorder> component(recorder);
    Ref<SceneObject> object(&recorder->GetSceneObject());

    GetEngine().Destroy(recorder->GetSceneObject());
    EXPECT_TRUE(component) << "still there until the end of the frame";
    EXPECT_EQ(GetScene().Find("doomed"), nullptr) << "but absent from queries";
    RunFrames(1);
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    // The frame that carries out the destruction runs deactivate before destroyed. The log was
    // emptied after the first frame, so a "doomed.frame" here could only come from this one.
    EXPECT_EQ(Take(), (Hooks{"doomed.deactivate", "doomed.destroyed"}))
        << "a component being destroyed gets no frame";
}

TEST_F(LifecycleTest, DestroyingAComponentAloneLeavesItsObjectAlive) {
    Recorder* recorder = nullptr;
    Build([&](Scene& scene) { recorder = &scene.CreateObject("keeper").AddComponent<Recorder>("keeper"); });
    Ref<Recorder> component(recorder);
    GetEngine().Destroy(*recorder);
    RunFrames(1);
    EXPECT_FALSE(component);
    ASSERT_NE(GetScene().Find("keeper"), nullptr);
    EXPECT_EQ(GetScene().Find("keeper")->ComponentCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Build([&](Scene& scene) { scene.CreateObject("later"); });
    Ref<SceneObject> object(GetScene().Find("later"));
    GetEngine().Destroy(*object, 0.5f);
    // The object survives 29 frames and goes in the 30th, which fits a step of 1/60 second: 29/60
    // is about 0.483, still short of 0.5, and 30/60 reaches it.
    RunFrames(29);
    EXPECT_TRUE(object);
    RunFrames(1);
    EXPECT_FALSE(object);
}

struct Manager : Behaviour, Singleton<Manager> {
    int activations = 0;
    // The claim is made in the create hook because that runs before activation. A copy that comes
    // second is thus turned down before OnActivate can count anything.
    void OnCreate() override { ClaimInstance(*this); }
    void OnActivate() override { ++activations; }
};

TEST_F(LifecycleTest, TheSecondCopyOfASingletonRemovesItselfAndNeverActivates) {
    Manager* first = nullptr;
    Manager* second = nullptr;
    Build([&](Scene& scene) {
        first = &scene.CreateObject("first").AddComponent<Manager>();
        second = &scene.CreateObject("second").AddComponent<Manager>();
    });
    EXPECT_EQ(Manager::Instance(GetEngine()), first);
    EXPECT_EQ(second->activations, 0);
    // The second component still exists at this point and is freed by the coming frame, so its
    // counter had to be read before and only the ref is asked afterwards.
    Ref<Manager> secondRef(second);
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_NE(GetScene().Find("second"), nullptr) << "only the component goes";
    EXPECT_EQ(first->activations, 1);
}

TEST_F(LifecycleTest, ASceneSwitchDeactivatesTheOldSceneAndItsSingletonsCountAsAbsent) {
    // Scene 1 has a manager of its own. If the old manager still counted as present when the new
    // one makes its claim, the new one would remove itself and the scene would end up with none.
    GetEngine().Scenes().Register(1, [](Scene& scene) {
        scene.CreateObject("new").AddComponent<Recorder>("new");
        scene.CreateObject("manager").AddComponent<Manager>();
    });
    Build([&](Scene& scene) {
        scene.CreateObject("old").AddComponent<Recorder>("old");
        scene.CreateObject("manager").AddComponent<Manager>();
    });
    Ref<Manager> oldManager(Manager::Instance(GetEngine()));
    RunFrames(1);
    Take();
    GetEngine().Scenes().LoadSceneAsync(1);
    RunFrames(1);
    // The requested switch waits until the old scene has had its frame. The old scene is then torn
    // down completely before the first create hook of the new one, whose objects get no frame yet.
    EXPECT_EQ(Take(), (Hooks{"old.frame", "old.deactivate", "old.destroyed", "new.create", "new.activate"}));
    EXPECT_FALSE(oldManager);
    ASSERT_NE(Manager::Instance(GetEngine()), nullptr) << "the new scene's copy took over";
    EXPECT_EQ(GetEngine().Scenes().ActiveSceneIndex(), 1);
}

TEST_F(LifecycleTest, QuitRunsQuitHooksInActivationOrderThenFlushesThenTearsDown) {
    // Notes, at each of its hooks, whether the store still held unsaved changes.
    struct StoreWatcher : Recorder {
        SettingsStore* watched = nullptr;
        using Recorder::Recorder;
        // Adds two entries per hook, the hook's name and then the state of the store, so the
        // expected list shows on which side of the flush each hook ran.
        void NoteStore(const char* hook) {
            Note(hook);
            g_hooks.push_back(watched->PendingChangeCount() > 0 ? "unsaved" : "saved");
        }
        void OnQuit() override {
            watched->SetInt("written at quit", 1);  // a quit hook's own save is part of the flush
            NoteStore("quit");
        }
        // OnDestroyed is not overridden, so "b.destroyed" appears without a store entry.
        void OnDeactivate() override { NoteStore("deactivate"); }
    };
    Build([&](Scene& scene) {
        scene.CreateObject("a").AddComponent<Recorder>("a");
        scene.CreateObject("b").AddComponent<StoreWatcher>("b").watched = store.get();
    });
    RunFrames(1);
    Take();
    // Leaves a change pending before the quit, so there is something to flush besides what the
    // quit hook writes.
    store->SetInt("written", 1);
    GetEngine().Quit();
    // No frame is running, so the quit is carried out before the call returns. The flush lies
    // between "unsaved" at b.quit and "saved" at b.deactivate: all quit hooks come before it and
    // all teardown after it.
    EXPECT_EQ(Take(), (Hooks{"a.quit", "b.quit", "unsaved", "a.deactivate", "b.deactivate", "saved",
                             "a.destroyed", "b.destroyed"}));
    EXPECT_EQ(store->PendingChangeCount(), 0u);
    EXPECT_TRUE(GetEngine().HasQuit());
}

TEST_F(LifecycleTest, TemplatesAreCopiedWholeBeforeTheirHooksRunAndPathsCannotEscape) {
    struct NeedsSibling : Behaviour {
        bool sawSibling = false;
        void OnCreate() override { sawSibling = GetSceneObject().GetComponent<Recorder>() != nullptr; }
    };
    GetEngine().Templates().Register("Spawnables/Thing",
                                     [](Scene& scene, SceneObject* parent) -> SceneObject& {
                                         SceneObject& thing = scene.CreateObject("Thing", parent);
                                         // Added ahead of the Recorder on purpose: its create hook
                                         // can find the sibling only if hooks wait until the
                                         // template function has added everything.
                                         thing.AddComponent<NeedsSibling>();
                                         thing.AddComponent<Recorder>("thing");
                                         return thing;
                                     });
    const Template* thing = GetEngine().Templates().Load("Spawnables/Thing");
    ASSERT_NE(thing, nullptr);
    // The quaternion is the identity, so the copy is only moved.
    SceneObject& copy = Instantiate(*thing, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(copy.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1, 2, 3));

    // An absolute path, one that goes down one level and up two, a bare step upwards, and a
    // well-formed name that was never registered. All four give null.
    for (const char* bad : {"/etc/passwd", "Spawnables/../../x", "..", "Spawnables/Missing"}) {
        EXPECT_EQ(GetEngine().Templates().Load(bad), nullptr) << bad;
    }
    EXPECT_TRUE(log.Contains("leaves the template registry"));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseAndFollowsActivity) {
    SceneObject* hidden = nullptr;
    SceneObject* child = nullptr;
    Build([&](Scene& scene) {
        SceneObject& parent = scene.CreateObject("parent");
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        child = &scene.CreateObject("child", &parent);
        child->GetTransform().SetLocalPosition({1, 0, 0});
        child->AddComponent<Recorder>("child");
        hidden = &scene.CreateObject("hidden");
        hidden->SetActive(false);
    });
    Take();
    child->SetParent(nullptr);
    // The world position was 10 + 1 = 11 under the parent. As a root the child must hold 11 as its
    // own local position to stay where it was.
    EXPECT_EQ(child->GetTransform().Position(), glm::vec3(11, 0, 0));
    EXPECT_EQ(child->SiblingIndex(), GetScene().RootCount() - 1) << "a detached object becomes the last root";
    child->SetParent(hidden);
    // One entry covers both moves: becoming a root changed no activity and ran no hook, while
    // going below an inactive object switched the child off.
    EXPECT_EQ(Take(), (Hooks{"child.deactivate"}));
}

}  // namespace
}  // namespace Tollmere::Platform
