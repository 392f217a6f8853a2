#include "Scripts/Managers/RouteHintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "App/Bot/RouteDrawing.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/Camera.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/CaseNames.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Controllers::PathController;
using Controllers::VehicleController;

// The first shipped level whose two trains, 1 and 2, are both drawn by the player: found by its
// shape, so that reordering the levels leaves the test on such a level.
std::size_t TwoTrainLevelIndex(const Content::GameContent& content) {
    for (std::size_t index = 0; index < content.levels.size(); ++index) {
        const std::vector<Content::TrainDefinition>& trains = content.levels[index].definition.trains;
        if (trains.size() == 2 && trains[0].number == 1 && trains[1].number == 2 && trains[0].route.empty() &&
            trains[1].route.empty()) {
            return index;
        }
    }
    ADD_FAILURE() << "no shipped level has two drawn trains";
    return 0;
}

class RouteHintManagerTest : public Testing::SessionFixture {
protected:
    void OpenLevel(int money, const std::function<void(Content::LevelLayout&)>& adjustLayout = {}) {
        if (adjustLayout) {
            adjustContent = [adjustLayout](Content::GameContent& content) {
                adjustLayout(content.levels[TwoTrainLevelIndex(content)]);
            };
        }
        Start();
        Session().Store().SetInt("money", money);
        Session().Store().SetInt("currentLevel", static_cast<int>(TwoTrainLevelIndex(options.content)));
        ASSERT_TRUE(RunUntilScene(1));
        Signals::CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
        ASSERT_TRUE(RunUntilScene(2));
        RunFrames(2);
    }

    RouteHintManager& Hints() { return *RouteHintManager::Instance(GetEngine()); }
    int Money() { return GameManager::Instance(GetEngine())->GetMoney(); }
    PathController& Train(int number) {
        for (VehicleController* vehicle : GetScene().FindComponents<VehicleController>()) {
            if (vehicle->trainID == number) {
                return *vehicle->GetSceneObject().GetComponent<PathController>();
            }
        }
        ADD_FAILURE() << "no train " << number;
        return *GetScene().FindComponent<PathController>();
    }
    const Content::LevelSolution::Route& ShippedRoute(int number) {
        return *options.content.levels[TwoTrainLevelIndex(options.content)].solution.Get()->RouteOf(number);
    }
    void DrawShipped(int number) {
        const auto* vehicle = Train(number).GetSceneObject().GetComponent<VehicleController>();
        const App::RouteDrawing drawing = App::DrawRouteWithPointer(
            Session(), vehicle->GetLocomotive()->Position(), ShippedRoute(number).path);
        ASSERT_TRUE(drawing.finished) << drawing.error;
    }
    // A press on the HINT button as a player gives it; false when the button took none.
    bool PressHint() {
        Platform::SceneObject* object = GetScene().Find("HintButton");
        EXPECT_NE(object, nullptr);
        return object && object->GetComponent<Platform::Button>()->Click();
    }
    std::size_t Selections() {
        const auto& played = Session().HapticsRecorder()->PlayedPresets();
        return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [](const auto& haptic) {
            return haptic.preset == Platform::HapticPreset::Selection;
        }));
    }
};

// A hint is paid once, saved at once (so a retry cannot give it back), and lays the shipped route
// of the lowest-numbered train without one, in that train's track look but faint. It stays while
// other trains are drawn, goes the moment its own train is taken in hand, and the next hint is
// paid again, for the next train.
TEST_F(RouteHintManagerTest, AHintIsPaidOnceAndLaysTheRouteOfTheLowestNumberedTrainUntilItIsDrawn) {
    OpenLevel(250);
    ASSERT_TRUE(PressHint());
    EXPECT_EQ(CountRaises("CoreGameSignals.OnTrade(-100)"), 1u);
    EXPECT_EQ(Money(), 150);
    EXPECT_EQ(Session().Store().GetInt("money", 0), 150);
    EXPECT_EQ(Selections(), 1u);
    ASSERT_EQ(Hints().GetShownTrain(), 1);

    const Platform::LineRenderer& ghost = *Hints().GetGhost();
    const Platform::LineRenderer& track = *Train(1).GetLine();
    EXPECT_TRUE(ghost.enabled);
    EXPECT_EQ(ghost.style, track.style);
    EXPECT_EQ(glm::vec3(ghost.colour), glm::vec3(track.colour));
    EXPECT_LT(ghost.colour.w, 0.6f * track.colour.w);
    // From the train, along the shipped path (clamped as drawing clamps it), to its end.
    const std::vector<glm::vec2>& path = ShippedRoute(1).path;
    ASSERT_GT(ghost.PositionCount(), 3);
    EXPECT_EQ(ghost.GetPosition(0), Train(1).GetTransform().Position());
    for (int k = 1; k < ghost.PositionCount(); ++k) {
        const glm::vec3 point = ghost.GetPosition(k);
        EXPECT_FLOAT_EQ(point.y, PathController::kDrawnHeight);
        const float nearest = std::transform_reduce(
            path.begin(), path.end(), 1e9f, [](float a, float b) { return std::min(a, b); },
            [&](glm::vec2 p) { return glm::distance(glm::vec2(point.x, point.z), p); });
        EXPECT_LT(nearest, 0.01f) << "ghost point " << k << " is off the shipped path";
    }
    const glm::vec3 end = ghost.GetPosition(ghost.PositionCount() - 1);
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), path.back()), 0.01f);

    // One hint at a time: the button is refused while it shows.
    EXPECT_FALSE(PressHint());
    Hints().HintButton();
    EXPECT_EQ(CountRaises("CoreGameSignals.OnTrade(-100)"), 1u);

    DrawShipped(2);
    RunFrames(1);
    EXPECT_EQ(Hints().GetShownTrain(), 1) << "drawing another train took the hint away";

    // The finger goes down on train 1: the ghost is gone before a waypoint is laid.
    const glm::vec3 locomotive =
        Train(1).GetSceneObject().GetComponent<VehicleController>()->GetLocomotive()->Position();
    const glm::vec3 screen = Platform::Camera::Main(GetScene())->WorldToScreenPoint(locomotive);
    GetEngine().Input().SetPointer(glm::vec2(screen), true);
    RunFrames(1);
    ASSERT_TRUE(Train(1).IsDrawing());
    EXPECT_FALSE(Hints().GetShownTrain().has_value());
    EXPECT_FALSE(Hints().GetGhost()->enabled);
    GetEngine().Input().SetPointer(glm::vec2(screen), false);
    RunFrames(1);
    EXPECT_EQ(Money(), 150) << "the ghost's going pays nothing back";
}

// The lowest number wins whatever order the trains were drawn in; a second hint is paid anew.
TEST_F(RouteHintManagerTest, TheNextHintIsForTheLowestNumberedTrainStillWithoutARouteAndIsPaidAgain) {
    OpenLevel(500);
    DrawShipped(1);
    ASSERT_TRUE(PressHint());
    EXPECT_EQ(Hints().GetShownTrain(), 2);
    EXPECT_EQ(Money(), 400);
}

struct RefusalCase {
    const char* name;
    int money;
    bool drawEveryTrain;
    bool removeSolution;
};

class RouteHintRefusalTest : public RouteHintManagerTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

// Refused, the button is not interactable (so it is drawn dimmed), takes no press, and its
// operation run all the same charges nothing, shows nothing and plays no haptic.
TEST_P(RouteHintRefusalTest, ARefusedHintChargesNothingAndShowsNothing) {
    const RefusalCase& c = GetParam();
    OpenLevel(c.money, [&](Content::LevelLayout& layout) {
        if (c.removeSolution) {
            layout.solution = Content::ShippedSolution(
                std::nullopt, "content/solutions/levels/012.json: there is no solution file.");
        }
    });
    if (c.drawEveryTrain) {
        DrawShipped(1);
        DrawShipped(2);
    }
    RunFrames(1);
    const std::size_t raisesBefore = raises.size();
    const std::size_t selectionsBefore = Selections();
    EXPECT_FALSE(GetScene().Find("HintButton")->GetComponent<Platform::Button>()->interactable);
    EXPECT_FALSE(PressHint());
    Hints().HintButton();
    RunFrames(1);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(CountRaises("CoreGameSignals.OnTrade(-100)"), 0u);
    EXPECT_FALSE(Hints().GetShownTrain().has_value());
    EXPECT_FALSE(Hints().GetGhost()->enabled);
    EXPECT_EQ(Selections(), selectionsBefore);
    EXPECT_EQ(std::count(raises.begin() + static_cast<std::ptrdiff_t>(raisesBefore), raises.end(),
                         "CoreGameSignals.OnSave"),
              0);
    if (c.removeSolution) {
        const auto lines = GetEngine().GetLog().LinesSince(0);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Platform::Log::Line& line) {
            return line.text.find("No hint in the level") != std::string::npos &&
                   line.text.find("there is no solution file") != std::string::npos;
        })) << "the missing solution is not logged";
    }
}

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Refusals, RouteHintRefusalTest,
                         ::testing::Values(RefusalCase{"MoneyShort", 99, false, false},
                                           RefusalCase{"EveryTrainRouted", 500, true, false},
                                           RefusalCase{"NoSolution", 500, false, true}),
                         Testing::kNameOfCase);

}  // namespace
}  // namespace Tollmere::Scripts::Managers
