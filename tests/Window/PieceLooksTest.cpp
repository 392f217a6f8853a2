// What a player reads off the level board at the phone's size, drawn by the real renderer: no
// waiting passenger stands under a number, each is big enough to count, and a train parked in
// its end stop shows its number clear of the stop's. Skipped in the sanitizer build:
// LeakSanitizer reports the GL driver's own leaks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

#include "App/Window/WindowCoordinates.h"
#include "InProcessDrawing.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/HiddenGlSurface.h"
#include "Support/SourcePaths.h"

#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
#define TOLLMERE_SKIP_IN_PROCESS_GL 1
#endif

namespace Tollmere::App {
namespace {

using Platform::DrawReport;
using Platform::Rect;

// The phone's size, where the busiest board is drawn smallest.
constexpr glm::ivec2 kSize{540, 960};
// The least a waiting passenger spans on the screen, so that a ring of them can be counted: a
// fiftieth of the width.
constexpr float kSmallestPassengerPixels = 10.8f;

class PieceLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef TOLLMERE_SKIP_IN_PROCESS_GL
        GTEST_SKIP() << "the sanitizer build does not run the GL driver";
#endif
        std::string error;
        surface = Testing::OpenHiddenGlSurface(kSize, error);
        ASSERT_TRUE(surface) << error;
        ASSERT_TRUE(surface->renderer->SetTarget(kSize, true, 0));
        ASSERT_TRUE(Content::LoadGameContent(Testing::SourceContentDir(), content).empty());
    }

    // A fresh session in level `index`, its board settled and drawn.
    void OpenLevel(int index) {
        session.reset();
        session = StartDrawingSession(content);
        ApplyDrawableSize(session->GetEngine(), kSize);
        session->RunFrames(3);
        session->Store().SetInt("currentLevel", index);
        Scripts::Signals::CoreGameSignals::Instance(session->GetEngine())->OnLevelLoad.Raise(2);
        session->RunFrames(30);
        Draw();
    }
    const DrawReport& Draw() {
        surface->renderer->Draw(session->GetEngine().ActiveScene());
        return surface->renderer->LastReport();
    }
    Platform::Scene& Scene() {
        return *session->GetEngine().ActiveScene();
    }

    std::optional<GlSurface> surface;
    Content::GameContent content;
    std::unique_ptr<GameSession> session;
};

glm::vec2 OnScreen(const Platform::Scene& scene, glm::vec3 world) {
    return glm::vec2(Platform::Camera::Main(scene)->WorldToScreenPoint(world));
}

TEST_F(PieceLooksTest, EveryWaitingPassengerStandsClearOfEveryNumberAndIsBigEnoughToCount) {
    for (int index = 0; index < static_cast<int>(content.levels.size()); ++index) {
        OpenLevel(index);
        const DrawReport& report = surface->renderer->LastReport();
        int passengers = 0;
        for (Scripts::Controllers::StopController* stop :
             Scene().FindComponents<Scripts::Controllers::StopController>()) {
            const Platform::Transform& waiting = *stop->passengerRoot.Get();
            for (std::size_t i = 0; i < waiting.ChildCount(); ++i) {
                const Platform::SceneObject& passenger = waiting.GetChild(i)->GetSceneObject();
                const auto* mesh = passenger.GetComponent<Platform::MeshRenderer>();
                ASSERT_NE(mesh, nullptr);
                const glm::mat4& world = passenger.GetTransform().LocalToWorldMatrix();
                const glm::vec3 body = glm::vec3(world * glm::vec4(mesh->offset, 1.0f));
                const std::string where =
                    fmt::format("level {}, {} of stop {}", index + 1, passenger.Name(), stop->stopID);
                const float across =
                    glm::distance(OnScreen(Scene(), body - glm::vec3(mesh->size.x * 0.5f, 0, 0)),
                                  OnScreen(Scene(), body + glm::vec3(mesh->size.x * 0.5f, 0, 0)));
                EXPECT_GE(across, kSmallestPassengerPixels) << where;
                // Its body and every part of it (the head) in sight, not under a label.
                std::vector<glm::vec3> points{body};
                for (const Platform::MeshPart& part : mesh->parts) {
                    if (part.shape != Platform::MeshShape::Shadow) {
                        points.push_back(glm::vec3(world * glm::vec4(part.offset, 1.0f)));
                    }
                }
                for (const DrawReport::LabelledMesh& labelled : report.labelledMeshes) {
                    for (const glm::vec3& point : points) {
                        EXPECT_FALSE(labelled.labelRect.Contains(OnScreen(Scene(), point)))
                            << where << " is hidden under the number " << labelled.label << " of "
                            << labelled.objectName;
                    }
                }
                ++passengers;
            }
        }
        if (index == 1) {
            EXPECT_EQ(passengers, 5) << "the crowded stop";
        }
    }
}

TEST_F(PieceLooksTest, ATrainParkedInItsEndStopShowsItsNumberClearOfTheStopsNumber) {
    OpenLevel(0);
    std::string error;
    ASSERT_TRUE(DrawShippedRoutes(*session, content, 0, error)) << error;
    session->RunFrames(240);
    const DrawReport& report = Draw();
    const DrawReport::LabelledMesh* train = nullptr;
    const DrawReport::LabelledMesh* endStop = nullptr;
    for (const DrawReport::LabelledMesh& labelled : report.labelledMeshes) {
        train = labelled.objectName == "Locomotive" ? &labelled : train;
        endStop = labelled.objectName == "EndStop 1" ? &labelled : endStop;
    }
    ASSERT_TRUE(train && endStop) << "both numbers are drawn";
    ASSERT_TRUE(train->screenRect.Overlaps(endStop->screenRect)) << "the train is parked in its end stop";
    EXPECT_FALSE(train->labelRect.IsEmpty());
    EXPECT_FALSE(train->labelRect.Overlaps(endStop->labelRect));
    EXPECT_GT(train->labelRect.min.y, endStop->labelRect.min.y) << "the train's number steps up";
}

}  // namespace
}  // namespace Tollmere::App
