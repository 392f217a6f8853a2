/*
 * Checks what a draw list gathers from a scene, and how the digests of the drawn things and the
 * list's fingerprint react to change. The fixture builds one sample scene; Gather rebuilds the
 * same DrawList from it, and Digests turns the result into a sorted list to compare before and
 * after. A table of changes drives the parameterised test: an entry alters the scene through the
 * fixture's public members and says whether that shows. The remaining tests cover a scene at rest,
 * a label that depends on another and gathering without heap use.
 */
#include "Platform/Render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/SpriteSheet.h"
#include "Platform/UI/Text.h"
#include "Support/CaseNames.h"
#include "Support/CountedAllocations.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

// One of every kind of drawn thing: a camera over a piece of two shapes with a number, a
// train whose number gives way, a route, a playing burst; a canvas with a sprite sheet, a
// button with a face and a caption, a masked entry scrolled out of view and a hidden text.
class DrawListTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        Build([&](Scene& scene) {
            scene.CreateObject("Camera").AddComponent<Camera>().isMain = true;
            SceneObject& pieceObject = scene.CreateObject("Piece");
            piece = &pieceObject.AddComponent<MeshRenderer>();
            // The renderer also draws a shape of its own, so this one part brings the piece to two
            // meshes.
            piece->parts.push_back(
                {MeshShape::Cylinder, glm::vec3(0.3f), {0.0f, 0.5f, 0.0f}, {}, glm::vec4(0.5f)});
            piece->label = "4";
            train = &scene.CreateObject("Train").AddComponent<MeshRenderer>();
            train->label = "7";
            train->labelGivesWay = true;
            route = &scene.CreateObject("Route").AddComponent<LineRenderer>();
            route->SetPositionCount(3);
            route->SetPosition(1, {1.0f, 0.0f, 0.0f});
            route->SetPosition(2, {1.0f, 0.0f, 1.0f});
            SceneObject& burstObject = scene.CreateObject("Burst");
            burst = &burstObject.AddComponent<ParticleEffect>();
            // The burst is started by hand at the end of SetUp, and its long duration keeps it
            // playing through the few frames a test runs.
            burst->playOnShow = false;
            burst->duration = 100.0f;

            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>().Stretch();
            sprites = &canvas.AddComponent<SpriteSheet>();
            // The face refers to this look by the name "panel", so a change made here reaches an
            // image whose own fields stay the same.
            sprites->colours["panel"] = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
            SceneObject& buttonObject = scene.CreateObject("Button", &canvas);
            buttonObject.AddComponent<RectTransform>().sizeDelta = {300.0f, 100.0f};
            face = &buttonObject.AddComponent<Image>();
            face->sprite = "panel";
            button = &buttonObject.AddComponent<Button>();
            SceneObject& captionObject = scene.CreateObject("Caption", &buttonObject);
            captionObject.AddComponent<RectTransform>().Stretch();
            caption = &captionObject.AddComponent<Text>();
            caption->text = "$0";
            caption->bestFit = true;
            SceneObject& viewport = scene.CreateObject("Viewport", &canvas);
            viewport.AddComponent<RectTransform>().sizeDelta = {200.0f, 200.0f};
            viewport.AddComponent<RectMask>();
            SceneObject& far = scene.CreateObject("FarEntry", &viewport);
            // The entry lies 5000 to the side of a viewport 200 wide, so the mask leaves nothing
            // of it to draw until a case moves it back.
            far.AddComponent<RectTransform>().anchoredPosition = {5000.0f, 0.0f};
            farImage = &far.AddComponent<Image>();
            hidden = &scene.CreateObject("Hidden", &canvas);
            hidden->AddComponent<RectTransform>();
            hiddenText = &hidden->AddComponent<Text>();
            hiddenText->text = "later";
            hidden->SetActive(false);
        });
        burst->Play();
    }

    // The changes of the cases below reach in as a game's code would.
    using EngineFixture::RunFrames;

    // Refills the one list and returns a reference to it, so a result kept from an earlier call
    // shows the newer frame after the next one. Reusing the list also lets its storage carry over,
    // which the allocation test depends on.
    const DrawList& Gather() {
        list.Build(&GetScene(), {GetEngine().ScreenWidth(), GetEngine().ScreenHeight()});
        return list;
    }

    // The digests are sorted because std::set_difference needs sorted input. Sorting also hides a
    // mere change of drawing order, which the fingerprint is left to catch or not.
    std::vector<std::uint64_t> Digests() {
        std::vector<std::uint64_t> digests;
        Gather().ForEachThing([&](const DrawnThing& thing) { digests.push_back(thing.digest); });
        std::sort(digests.begin(), digests.end());
        return digests;
    }

    // The members are public because the change cases are free lambdas that reach in from outside.
    // The pointers are borrowed from the scene and hold only while its objects live.
    DrawList list;
    MeshRenderer* piece = nullptr;
    MeshRenderer* train = nullptr;
    LineRenderer* route = nullptr;
    ParticleEffect* burst = nullptr;
    SpriteSheet* sprites = nullptr;
    Image* face = nullptr;
    Button* button = nullptr;
    Text* caption = nullptr;
    Image* farImage = nullptr;
    SceneObject* hidden = nullptr;
    Text* hiddenText = nullptr;
};

TEST_F(DrawListTest, GathersEveryKindOfDrawnThingOnce) {
    const DrawList& frame = Gather();
    ASSERT_NE(frame.GetCamera(), nullptr);
    EXPECT_EQ(frame.Meshes().size(), 3u) << "the piece's two shapes and the train";
    EXPECT_EQ(frame.Lines().size(), 1u);
    EXPECT_EQ(frame.Particles().size(), 1u);
    EXPECT_EQ(frame.Labels().size(), 2u);
    ASSERT_EQ(frame.Interface().size(), 2u) << "the button's face and caption; nothing masked or hidden";
    // The order of the interface list is checked too: the button's face comes first, then the
    // caption, which is its child.
    EXPECT_EQ(frame.Interface()[0].kind, DrawnInterface::Kind::Image);
    EXPECT_EQ(frame.Interface()[0].colour, sprites->colours["panel"]) << "the sprite's look, untinted";
    EXPECT_EQ(frame.Interface()[1].text, caption);
}

TEST_F(DrawListTest, AStillSceneKeepsItsFingerprint) {
    // A playing burst moves on with each frame, so it has to stop before the scene can count as
    // still.
    burst->Stop();
    const std::uint64_t still = Gather().Fingerprint();
    RunFrames(3);
    EXPECT_EQ(Gather().Fingerprint(), still) << "frames alone change nothing on the screen";
}

// Each change is made to one drawn thing; what decides its pixels changes its digest (so the
// damage marks it and the window draws the frame), what does not show changes nothing.
struct Change {
    std::string name;
    std::function<void(DrawListTest&)> make;
    // True unless a case says otherwise; the last two cases, a hidden text and an image outside
    // its mask, pass false.
    bool shows = true;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class DrawListChangeTest : public DrawListTest, public ::testing::WithParamInterface<Change> {};

TEST_P(DrawListChangeTest, ChangesTheDigestOfWhatItDrawsExactlyWhenItShows) {
    // Digests() has to come before Fingerprint(), because it is the call that rebuilds the list;
    // the fingerprint is then read from that same build. The same order holds after the change.
    const std::vector<std::uint64_t> before = Digests();
    const std::uint64_t fingerprint = list.Fingerprint();
    GetParam().make(*this);
    const std::vector<std::uint64_t> after = Digests();
    std::vector<std::uint64_t> added;
    // Keeps the digests present after the change but not before: {3, 5, 9} turning into {3, 7, 9}
    // leaves {7}. A thing that merely vanished would add nothing, so a case marked as showing has
    // to alter or reveal something.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    if (GetParam().shows) {
        EXPECT_NE(list.Fingerprint(), fingerprint);
        EXPECT_FALSE(added.empty()) << "no drawn thing has a new digest, so no pixel would be painted again";
    } else {
        // Both are compared because they answer different questions: the fingerprint stands for
        // the whole frame, the digests for its single things.
        EXPECT_EQ(list.Fingerprint(), fingerprint);
        EXPECT_EQ(after, before);
    }
}

// gtest builds a new fixture for each case, so the changes do not add up and their order here has
// no effect on the results.
const Change kChanges[] = {
    {"a mesh moves",
     [](DrawListTest& t) {
         t.piece->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
     }},
    {"a mesh's colour", [](DrawListTest& t) { t.piece->colour = glm::vec4(0.9f, 0.1f, 0.1f, 1.0f); }},
    {"a mesh part's colour",
     [](DrawListTest& t) { t.piece->parts[0].colour = glm::vec4(0.1f, 0.9f, 0.1f, 1.0f); }},
    {"a mesh part turns",
     [](DrawListTest& t) { t.piece->parts[0].rotation = glm::angleAxis(0.5f, glm::vec3(1.0f, 0.0f, 0.0f)); }},
    {"a mesh part's shape", [](DrawListTest& t) { t.piece->parts[0].shape = MeshShape::Sphere; }},
    {"a label's text", [](DrawListTest& t) { t.piece->label = "5"; }},
    {"a label stops giving way", [](DrawListTest& t) { t.train->labelGivesWay = false; }},
    {"a route's point moves",
     [](DrawListTest& t) {
         // Point 2 goes from x = 1 to x = 2, which alters the second segment and leaves the first
         // as it was.
         t.route->SetPosition(2, {2.0f, 0.0f, 1.0f});
     }},
    {"a route laid as track", [](DrawListTest& t) { t.route->style = LineStyle::Track; }},
    {"a track's sleepers", [](DrawListTest& t) { t.route->sleeperSpacing = 0.5f; }},
    {"a route's width", [](DrawListTest& t) { t.route->width = 0.5f; }},
    {"a burst moves on", [](DrawListTest& t) { t.RunFrames(1); }},
    {"a burst drawn over the interface", [](DrawListTest& t) { t.burst->drawOverInterface = true; }},
    {"an image's colour", [](DrawListTest& t) { t.face->colour = glm::vec4(0.5f); }},
    {"an image's corners", [](DrawListTest& t) { t.face->cornerRadius = 12.0f; }},
    {"a sprite's look in the sheet", [](DrawListTest& t) { t.sprites->colours["panel"] = glm::vec4(1.0f); }},
    {"a button that cannot be pressed", [](DrawListTest& t) { t.button->interactable = false; }},
    {"a text's words", [](DrawListTest& t) { t.caption->text = "$5"; }},
    {"a text's colour", [](DrawListTest& t) { t.caption->colour = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); }},
    {"a text's size", [](DrawListTest& t) { t.caption->fontSize = 30.0f; }},
    {"a text made bold", [](DrawListTest& t) { t.caption->bold = true; }},
    {"a text's alignment", [](DrawListTest& t) { t.caption->alignment = TextAlignment::Left; }},
    {"a fitted text's smallest size", [](DrawListTest& t) { t.caption->minFontSize = 20.0f; }},
    {"a hidden object shown", [](DrawListTest& t) { t.hidden->SetActive(true); }},
    {"an entry scrolled into its viewport",
     [](DrawListTest& t) {
         // Once it is back within the viewport the image is gathered for the first time, so its
         // digest counts as added.
         t.farImage->GetSceneObject().GetComponent<RectTransform>()->anchoredPosition = {0.0f, 0.0f};
     }},
    {"a hidden text changes", [](DrawListTest& t) { t.hiddenText->text = "changed while hidden"; }, false},
    {"an image outside its mask",
     [](DrawListTest& t) { t.farImage->colour = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f); }, false},
};

INSTANTIATE_TEST_SUITE_P(EachKindOfDrawnThing, DrawListChangeTest, ::testing::ValuesIn(kChanges),
                         Testing::kNameOfCase);

// Where a giving-way label lands depends on the labels it steps round: one that did not move
// itself must still be painted again when they move.
TEST_F(DrawListTest, AGivingWayLabelsDigestFollowsTheLabelsItStepsRound) {
    // Gathers anew on each call, so the digest belongs to the scene as it stands at that moment.
    // Index 1 is the train's label, which the assertion below confirms before the digests are
    // used.
    const auto trainLabel = [&] { return Gather().Labels()[1].digest; };
    ASSERT_EQ(Gather().Labels()[1].mesh, train);
    const std::uint64_t before = trainLabel();
    // Only the piece moves. Its label goes with it, and the train's digest has to follow although
    // the train stands still.
    piece->GetTransform().SetLocalPosition({0.3f, 0.0f, 0.0f});
    EXPECT_NE(trainLabel(), before);
    const std::uint64_t moved = trainLabel();
    train->colour = glm::vec4(0.2f);  // not the label's look
    EXPECT_EQ(trainLabel(), moved);
}

TEST_F(DrawListTest, GatheringAFrameLikeTheLastMakesNoHeapAllocation) {
    // These first builds may allocate while the list's storage grows. The counted loop runs no
    // frames, so its ten builds gather a scene that stays the same.
    Gather();
    RunFrames(1);
    Gather();
    Testing::g_allocations = 0;
    Testing::g_countAllocations = true;
    for (int i = 0; i < 10; ++i) {
        Gather();
    }
    // Counting stops before the expectation, so whatever a failing check allocates for its message
    // is left out.
    Testing::g_countAllocations = false;
    EXPECT_EQ(Testing::g_allocations, 0);
}

}  // namespace
}  // namespace Tollmere::Platform
