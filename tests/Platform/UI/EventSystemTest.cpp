/*
 * Checks how pointer samples become down, up, click and drag events, and which object receives
 * them. Most tests build boxes on the fixture's canvas, feed samples straight to the event system,
 * and compare the ordered log that Recorder components write, or count button clicks. The last
 * test goes through the engine's pointer input instead. A press has to be followed by its release
 * before the next gesture starts.
 */
#include "Platform/Input/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {
namespace {

// One log shared by all recorders, so the order of events between different objects can be checked
// too.
std::vector<std::string> g_events;

// Writes every event it gets as "name:kind".
struct Recorder : Component, PointerEventHandler {
    std::string label;
    // Narrowing this to kDragEvents lets presses pass to other objects while drags still arrive
    // here.
    PointerEventMask mask = kPressEvents | kDragEvents;
    std::vector<glm::vec2> deltas;
    std::vector<std::string> underPointer;

    PointerEventMask HandledEvents() const override { return mask; }
    void Note(const std::string& kind, const PointerEvent& event) {
        g_events.push_back(label + ":" + kind);
        // Stores the name, not the pointer, and an empty string when nothing is under the pointer;
        // there is one entry for each logged event.
        underPointer.push_back(event.objectUnderPointer ? event.objectUnderPointer->Name() : "");
    }
    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
    void OnDrag(const PointerEvent& event) override {
        Note("drag", event);
        deltas.push_back(event.delta);
    }
    void OnEndDrag(const PointerEvent& event) override { Note("end", event); }
    void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
};

class EventSystemTest : public Testing::InterfaceFixture {
protected:
    // The log is a global that outlives each fixture, so it would otherwise carry events into the
    // next test. The canvas already exists here, as the fixture's constructor builds it.
    void SetUp() override { g_events.clear(); }

    Recorder& AddRecorder(const std::string& name, glm::vec2 bottomLeft, glm::vec2 size,
                          SceneObject* parent = nullptr) {
        auto& recorder = AddBox(name, bottomLeft, size, parent).AddComponent<Recorder>();
        recorder.label = name;
        return recorder;
    }
};

TEST_F(EventSystemTest, TopmostActiveObjectUnderThePointerGetsThePress) {
    Build([&](Scene&) {
        SceneObject& back = AddRecorder("Back", {0, 0}, {400, 400}).GetSceneObject();
        AddRecorder("Child", {0, 0}, {100, 100}, &back);
        AddRecorder("Front", {200, 200}, {400, 400});  // a later sibling covers Back
        AddRecorder("Hidden", {0, 0}, {1080, 1920}).GetSceneObject().SetActive(false);
    });

    // Back spans 0 to 400 and Front 200 to 600 on both axes. So (300, 300) lies in both, (150,
    // 150) is past Child's edge at 100 but short of Front, and (500, 500) is in Front alone.
    const glm::vec2 points[] = {{50, 50}, {300, 300}, {150, 150}, {500, 500}, {900, 900}};
    for (const glm::vec2 point : points) {
        Press(point);
        Release(point);
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "Child:down", "Child:up", "Child:click",  // a child is drawn over its parent
                            "Front:down", "Front:up", "Front:click",  // the later sibling wins the overlap
                            "Back:down", "Back:up", "Back:click",     // Back is still there where it shows
                            "Front:down", "Front:up", "Front:click",
                            // (900, 900) is covered only by the inactive object: nothing happens
                        }));
}

TEST_F(EventSystemTest, HigherSortOrderCanvasCoversOneBuiltLater) {
    Build([&](Scene& scene) {
        // This canvas is built first, so build order alone would put Hud on top; only the sort
        // order can make Popup win.
        canvas->sortOrder = 10;
        AddRecorder("Popup", {0, 0}, {500, 500});
        SceneObject& other = scene.CreateObject("Hud");
        other.AddComponent<Canvas>();
        auto& hud = AddBox("HudButton", {0, 0}, {500, 500}, &other).AddComponent<Recorder>();
        hud.label = "HudButton";
    });
    Tap({100, 100});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Popup:down", "Popup:up", "Popup:click"}));
}

struct TakeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*make)(SceneObject& box);
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class PressTakenTest : public EventSystemTest, public ::testing::WithParamInterface<TakeCase> {};

// Whether a press at the middle of a box reaches the board, by what the box carries.
TEST_P(PressTakenTest, PressReachesTheBoardUnlessAnInterfaceObjectTakesIt) {
    Build([&](Scene&) { GetParam().make(AddBox("Box", {100, 100}, {200, 200})); });
    // Press returns what the event system's Process reports, which is whether the interface took
    // the press.
    EXPECT_EQ(Press({200, 200}), GetParam().taken);
    Release({200, 200});
    // Outside the box is empty canvas, which never takes a press.
    EXPECT_FALSE(Press({700, 1500}));
}

// A button that is not interactable still takes the press, so tapping it does not act on the board
// behind. An image takes one only when it is an enabled raycast target. Case names become part of
// the test names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressTakenTest,
    ::testing::Values(TakeCase{"Button", [](SceneObject& o) { o.AddComponent<Button>(); }, true},
                      TakeCase{"DisabledButton",
                               [](SceneObject& o) { o.AddComponent<Button>().interactable = false; }, true},
                      TakeCase{"RaycastImage",
                               [](SceneObject& o) { o.AddComponent<Image>().raycastTarget = true; }, true},
                      TakeCase{"PlainImage", [](SceneObject& o) { o.AddComponent<Image>(); }, false},
                      TakeCase{"RaycastImageNotEnabled",
                               [](SceneObject& o) {
                                   auto& image = o.AddComponent<Image>();
                                   // Set so that the disabled component is the only reason left
                                   // for the press to pass through.
                                   image.raycastTarget = true;
                                   image.enabled = false;
                               },
                               false},
                      TakeCase{"InactiveButton",
                               [](SceneObject& o) {
                                   o.AddComponent<Button>();
                                   o.SetActive(false);
                               },
                               false}),
    [](const ::testing::TestParamInfo<TakeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
    Button* button = nullptr;
    // The listener holds a reference to this local, so it must stay in scope for as long as the
    // button can be clicked.
    int clicks = 0;
    Build([&](Scene&) {
        button = &AddBox("Play", {100, 100}, {200, 200}).AddComponent<Button>();
        button->AddListener([&] { ++clicks; });
    });
    const glm::vec2 on{200, 200};
    const glm::vec2 off{800, 800};

    Tap(on);
    EXPECT_EQ(clicks, 1);

    Press(on);  // pressed, then slid off before the release
    MoveTo(off);
    Release(off);
    Press(off);  // pressed elsewhere, released over it
    MoveTo(on);
    Release(on);
    // Neither half gesture counts, so the total is still the one from the first tap.
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap(on);
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    Press(on);  // hidden while held
    button->GetSceneObject().SetActive(false);
    // The button was pressed and the release is at the same point, but being deactivated in
    // between cancels the click.
    Release(on);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragRunsBeginDragEndWithDeltasThatAddUpInCanvasUnits) {
    // Half-size screen: one screen pixel is two canvas units.
    GetEngine().SetScreenSize(540, 960);
    Recorder* recorder = nullptr;
    // Covers the whole canvas, so the pointer stays over it and the release can count as a click.
    Build([&](Scene&) { recorder = &AddRecorder("Knob", {0, 0}, {1080, 1920}); });

    Press({100, 100});
    MoveTo({104, 100});  // under the drag threshold: no drag yet
    // 30 pixels from the press passes the threshold, so begin and the first drag both come from
    // this sample. Its delta is 30 / 0.5 = 60 canvas units.
    MoveTo({130, 100});
    MoveTo({130, 100});  // no movement: no drag event
    MoveTo({150, 120});
    // The release sample also moves 10 pixels, so a last drag of 20 units is sent before the up
    // event.
    Release({160, 120});

    // The pressed object took the drag itself, so it still gets its click, and end comes last.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Knob:down", "Knob:begin", "Knob:drag", "Knob:drag",
                                                  "Knob:drag", "Knob:up", "Knob:click", "Knob:end"}));
    ASSERT_EQ(recorder->deltas.size(), 3u);
    // The first drag carries all the travel since the press, the pre-threshold part included.
    EXPECT_EQ(recorder->deltas[0], glm::vec2(60, 0));
    EXPECT_EQ(recorder->deltas[1], glm::vec2(40, 40));
    EXPECT_EQ(recorder->deltas[2], glm::vec2(20, 0));
    EXPECT_EQ(recorder->underPointer.front(), "Knob");
}

TEST_F(EventSystemTest, DragTakenByAnAncestorReleasesTheButtonWithoutAClick) {
    Recorder* pager = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Build([&](Scene&) {
        pager = &AddRecorder("Pager", {0, 0}, {1080, 1000});
        // Without press events the pager leaves the press to the button, and the log below holds
        // drag events only.
        pager->mask = kDragEvents;
        button = &AddBox("Buy", {100, 100}, {300, 300}, &pager->GetSceneObject()).AddComponent<Button>();
        button->AddListener([&] { ++clicks; });
    });

    Press({200, 200});
    EXPECT_TRUE(button->IsHeld());
    // 40 pixels is past the threshold: the pager takes the gesture and the button loses its hold
    // at once, before any release.
    MoveTo({240, 200});
    EXPECT_FALSE(button->IsHeld());
    Release({200, 200});  // back over the button, but the gesture was a drag

    EXPECT_EQ(clicks, 0);
    // The second drag comes from the release sample, which moves the pointer back by 40.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Pager:begin", "Pager:drag", "Pager:drag", "Pager:end"}));
}

TEST_F(EventSystemTest, RegistersWithThePointerInputWhileActive) {
    int clicks = 0;
    Build([&](Scene&) {
        AddBox("Play", {100, 100}, {200, 200}).AddComponent<Button>().AddListener([&] { ++clicks; });
    });
    // A frame runs after each state so that press and release are seen as two separate samples.
    auto tapThroughInput = [&] {
        GetEngine().Input().SetPointer({200, 200}, true);
        RunFrames(1);
        GetEngine().Input().SetPointer({200, 200}, false);
        RunFrames(1);
    };

    tapThroughInput();
    EXPECT_EQ(clicks, 1);

    // Only the event system's object is switched off; the button stays active, so an unchanged
    // count shows that input no longer reaches it.
    events->GetSceneObject().SetActive(false);
    tapThroughInput();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Tollmere::Platform
