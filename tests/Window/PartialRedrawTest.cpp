// A frame that paints only what changed must look exactly like a whole redraw. Two renderers
// share one offscreen GL context and draw the same game frame by frame, one painting only the
// changed regions into the picture it keeps, one painting everything; their pixels must match
// through a stretch of play that moves, adds and removes every kind of thing the game draws:
// pieces of many shapes with their soft shadows, passengers, routes laid as track, the grab
// hint's moving finger, numbers that step clear of each other, rocks and walls, the interface.
// The picture is kept in a framebuffer of the renderer's own, or in the window's buffer as a
// window that is shown by copying keeps it (the offscreen window is never shown, so it keeps
// it). The window's buffer is not made like the renderer's framebuffer (its depth buffer may
// differ, which moves a pixel where two faces meet), so there each partial frame is compared
// with the same frame painted whole into the same buffer, which the next frame then starts from.
// Skipped in the sanitizer build: LeakSanitizer reports the GL driver's own leaks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "App/Window/WindowCoordinates.h"
#include "Content/LevelPieceLooks.h"
#include "InProcessDrawing.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/SnapScrollView.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Support/HiddenGlSurface.h"
#include "Support/SourcePaths.h"

#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
#define TOLLMERE_SKIP_IN_PROCESS_GL 1
#endif

namespace Tollmere::App {
namespace {

using Platform::GlRenderer;

constexpr glm::ivec2 kSize{270, 480};

enum class KeptIn { OwnFramebuffer, WindowBuffer };

std::string KeptInName(const ::testing::TestParamInfo<KeptIn>& info) {
    return info.param == KeptIn::OwnFramebuffer ? "InItsOwnFramebuffer" : "InTheWindowsBuffer";
}

void PrintTo(KeptIn keptIn, std::ostream* out) {
    *out << (keptIn == KeptIn::OwnFramebuffer ? "its own framebuffer" : "the window's buffer");
}

class PartialRedrawTest : public ::testing::TestWithParam<KeptIn> {
protected:
    void SetUp() override {
#ifdef TOLLMERE_SKIP_IN_PROCESS_GL
        GTEST_SKIP() << "the sanitizer build does not run the GL driver";
#endif
        std::string error;
        surface = Testing::OpenHiddenGlSurface(kSize, error);
        ASSERT_TRUE(surface) << error;
        partial = surface->renderer.get();
        partial->SetPartialRedraw(true);
        const bool inWindow = GetParam() == KeptIn::WindowBuffer;
        partial->SetWindowKeepsItsPicture(inWindow);
        ASSERT_TRUE(partial->SetTarget(kSize, !inWindow, 0));
        whole = GlRenderer::Create(error);
        ASSERT_TRUE(whole) << error;
        whole->SetPartialRedraw(false);
        ASSERT_TRUE(whole->SetTarget(kSize, true, 0));
        ASSERT_TRUE(Content::LoadGameContent(Testing::SourceContentDir(), content).empty());
    }

    void StartAtTheBusiestStation() {
        session = StartDrawingSession(content);
        ApplyDrawableSize(session->GetEngine(), kSize);
        Platform::SettingsStore& store = session->Store();
        store.SetInt("money", 1'000'000);
        store.SetInt("trainLevel", 20);
        store.SetInt("customerLevel", 20);
        store.SetInt("passengerCount", 20);
        store.SetInt("passengerCapacity", 60);
        store.SetFloat("tripPeriod", 0.5f);
        store.SetInt("highestLevel", 30);
        store.SetInt("stationIncome", 500);
    }

    // Runs and draws frames with both renderers; false at the first frame whose pictures differ.
    bool RunAndCompare(int frames, const std::string& step) {
        for (int frame = 0; frame < frames; ++frame) {
            session->RunFrames(1);
            const Platform::Scene* scene = session->GetEngine().ActiveScene();
            partial->Draw(scene);
            const std::vector<std::uint8_t> painted = partial->ReadPixelsRgb();
            const float share = partial->LastPaintedShare();
            GlRenderer* reference = whole.get();
            if (GetParam() == KeptIn::WindowBuffer) {
                reference = partial;
                partial->SetTarget(kSize, false, 0);  // a new target is painted whole
            }
            reference->Draw(scene);
            const std::vector<std::uint8_t> redrawn = reference->ReadPixelsRgb();
            if (painted.size() != redrawn.size()) {
                ADD_FAILURE() << step << ", frame " << frame << ": pictures of different sizes";
                return false;
            }
            std::size_t differing = 0;
            std::size_t first = 0;
            for (std::size_t i = 0; i < painted.size(); i += 3) {
                if (painted[i] != redrawn[i] || painted[i + 1] != redrawn[i + 1] ||
                    painted[i + 2] != redrawn[i + 2]) {
                    first = differing++ == 0 ? i / 3 : first;
                }
            }
            if (differing > 0) {
                ADD_FAILURE() << step << ", frame " << frame << ": " << differing
                              << " pixels differ from a whole redraw, the first at x " << first % kSize.x
                              << ", y " << first / kSize.x << " from the top; that frame painted "
                              << share * 100.0f << " % of the screen";
                return false;
            }
            framesWithParticles += reference->LastReport().particles > 0 ? 1 : 0;
            framesWithLabels += reference->LastReport().labelledMeshes.empty() ? 0 : 1;
            framesWithLines += reference->LastReport().lines > 0 ? 1 : 0;
            framesWithTheHintsFinger += scene && scene->Find("Finger") ? 1 : 0;
            framesWithATrainParked += ATrainIsParked(reference->LastReport()) ? 1 : 0;
            paintedParts += share > 0.0f && share < 1.0f ? 1 : 0;
            paintedNothing += share == 0.0f ? 1 : 0;
        }
        return true;
    }

    // A locomotive drawn over an end stop: its number gives way to the stop's.
    static bool ATrainIsParked(const Platform::DrawReport& report) {
        for (const auto& train : report.labelledMeshes) {
            for (const auto& endStop : report.labelledMeshes) {
                if (train.objectName == "Locomotive" && endStop.objectName.starts_with("EndStop") &&
                    train.screenRect.Overlaps(endStop.screenRect)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool Click(const std::string& name) {
        Platform::SceneObject* found = session->GetEngine().ActiveScene()->Find(name);
        Platform::Button* button = found ? found->GetComponent<Platform::Button>() : nullptr;
        return button && button->Click();
    }

    std::optional<GlSurface> surface;
    GlRenderer* partial = nullptr;
    std::unique_ptr<GlRenderer> whole;
    Content::GameContent content;
    std::unique_ptr<GameSession> session;
    int paintedParts = 0;
    int paintedNothing = 0;
    int framesWithParticles = 0;
    int framesWithLabels = 0;
    int framesWithLines = 0;
    int framesWithTheHintsFinger = 0;
    int framesWithATrainParked = 0;
};

TEST_P(PartialRedrawTest, FramesThatPaintOnlyWhatChangedLookExactlyLikeWholeRedrawsThroughPlay) {
    StartAtTheBusiestStation();
    // The loading panel, then the station: trains in and out with their number labels,
    // passengers walking, the money and the income counting.
    ASSERT_TRUE(RunAndCompare(240, "the main screen opening"));
    // The coin burst flies over the interface; a purchase counts the money down and changes a
    // price.
    ASSERT_TRUE(Click("incomeButton")) << "the collect button did not click";
    ASSERT_TRUE(RunAndCompare(90, "after collecting"));
    ASSERT_TRUE(Click("tripButton")) << "the speed upgrade did not click";
    ASSERT_TRUE(RunAndCompare(60, "after buying speed"));
    // The level list scrolls under its mask: entries slide in and out of the clip.
    Platform::SceneObject* pager = session->GetEngine().ActiveScene()->Find("LevelList");
    Platform::SnapScrollView* list = pager ? pager->GetComponent<Platform::SnapScrollView>() : nullptr;
    ASSERT_NE(list, nullptr) << "no level list";
    list->SnapTo(3);
    ASSERT_TRUE(RunAndCompare(60, "scrolling the level list"));
    // Into a level: the loading panel over everything, then a new camera and scene.
    ASSERT_TRUE(Click("PlayButton")) << "Play did not click";
    ASSERT_TRUE(RunAndCompare(180, "playing a level"));
    // A route that grows a point a frame, zigzagging so that its mitred corners reach out, and
    // then goes.
    auto& route =
        session->GetEngine().ActiveScene()->CreateObject("TestRoute").AddComponent<Platform::LineRenderer>();
    route.width = 0.4f;
    route.colour = {1.0f, 0.9f, 0.2f, 0.8f};
    for (int point = 0; point < 40; ++point) {
        route.SetPositionCount(point + 1);
        route.SetPosition(point,
                          {-4.0f + 0.2f * static_cast<float>(point), 0.0f, point % 2 == 0 ? -0.6f : 0.6f});
        ASSERT_TRUE(RunAndCompare(1, "drawing a route, point " + std::to_string(point)));
    }
    route.enabled = false;
    ASSERT_TRUE(RunAndCompare(2, "after the route went"));
    // A rock and a wall (the level has neither) come, turn and go.
    std::vector<Platform::SceneObject*> obstacles;
    for (const glm::vec3 size : {glm::vec3(1.4f, 1.0f, 1.2f), glm::vec3(3.0f, 1.0f, 0.6f)}) {
        Platform::SceneObject& obstacle = session->GetEngine().ActiveScene()->CreateObject("TestObstacle");
        obstacle.GetTransform().SetLocalPosition(
            {-1.5f + 3.0f * static_cast<float>(obstacles.size()), 0.0f, 1.0f});
        Content::DressObstacle(obstacle.AddComponent<Platform::MeshRenderer>(), content.game.levelScene,
                               size);
        obstacles.push_back(&obstacle);
    }
    ASSERT_TRUE(RunAndCompare(2, "a rock and a wall placed"));
    for (int step = 1; step <= 3; ++step) {
        for (Platform::SceneObject* obstacle : obstacles) {
            obstacle->GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(25.0f * static_cast<float>(step)), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
        ASSERT_TRUE(RunAndCompare(1, "the rock and the wall turning"));
    }
    for (Platform::SceneObject* obstacle : obstacles) {
        obstacle->SetActive(false);
    }
    ASSERT_TRUE(RunAndCompare(2, "after the rock and the wall went"));
    // The level won: its routes drawn as a finger would (those frames are not compared), then
    // the trains run home and the win panel counts the money and opens its stars with confetti.
    std::string error;
    ASSERT_TRUE(DrawShippedRoutes(*session, content, 0, error)) << error;
    ASSERT_TRUE(RunAndCompare(420, "winning the level"));
    Platform::SceneObject* winPanel = session->GetEngine().ActiveScene()->Find("winPanel");
    EXPECT_TRUE(winPanel && winPanel->ActiveInHierarchy()) << "the level was not won";

    EXPECT_GT(paintedParts, 100) << "the partial frames were hardly exercised";
    EXPECT_GT(paintedNothing, 0) << "no frame was left as it was";
    EXPECT_GT(framesWithParticles, 0) << "no particles were drawn";
    EXPECT_GT(framesWithLabels, 0) << "no mesh labels were drawn";
    EXPECT_GT(framesWithLines, 30) << "the route was not drawn";
    EXPECT_GT(framesWithTheHintsFinger, 20) << "the grab hint's finger was not drawn moving";
    EXPECT_GT(framesWithATrainParked, 20) << "no train was drawn parked in its end stop";
}

INSTANTIATE_TEST_SUITE_P(KeptPictures, PartialRedrawTest,
                         ::testing::Values(KeptIn::OwnFramebuffer, KeptIn::WindowBuffer), KeptInName);

}  // namespace
}  // namespace Tollmere::App
