// The mesh pass takes a shape's placed vertices from the last frame when it is added again with
// the same inputs. A renderer that has drawn frames before must therefore draw a changed scene
// exactly as a new renderer with no frames behind it does, whatever changed: a shape moved,
// turned, resized, recoloured or made another shape, or one before it in the order gone.
// Skipped in the sanitizer build: LeakSanitizer reports the GL driver's own leaks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Window/WindowCoordinates.h"
#include "InProcessDrawing.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/UI/Button.h"
#include "Support/HiddenGlSurface.h"
#include "Support/SourcePaths.h"

namespace Tollmere::App {
namespace {

constexpr glm::ivec2 kSize{180, 320};

TEST(MeshReuse, ARendererWithFramesBehindItDrawsEachChangeAsANewRendererDoes) {
#ifdef TOLLMERE_SKIP_IN_PROCESS_GL
    GTEST_SKIP() << "the sanitizer build does not run the GL driver";
#endif
    std::string error;
    std::optional<GlSurface> surface = Testing::OpenHiddenGlSurface(kSize, error);
    ASSERT_TRUE(surface) << error;
    Platform::GlRenderer& kept = *surface->renderer;
    kept.SetPartialRedraw(false);
    ASSERT_TRUE(kept.SetTarget(kSize, true, 0));
    Content::GameContent content;
    ASSERT_TRUE(Content::LoadGameContent(Testing::SourceContentDir(), content).empty());
    std::unique_ptr<GameSession> session = StartDrawingSession(content);
    ApplyDrawableSize(session->GetEngine(), kSize);
    session->RunFrames(120);
    Platform::Scene& scene = *session->GetEngine().ActiveScene();
    Platform::SceneObject* play = scene.Find("PlayButton");
    ASSERT_TRUE(play && play->GetComponent<Platform::Button>()->Click()) << "Play did not click";
    session->RunFrames(90);
    Platform::Scene& level = *session->GetEngine().ActiveScene();

    // Two shapes of the test's own on the board, the first drawn before the second.
    std::vector<Platform::MeshRenderer*> meshes;
    for (const float x : {-1.5f, 1.5f}) {
        Platform::SceneObject& object = level.CreateObject("TestShape");
        object.GetTransform().SetLocalPosition({x, 0.5f, 0.0f});
        auto& mesh = object.AddComponent<Platform::MeshRenderer>();
        mesh.size = {1.2f, 1.0f, 0.8f};
        mesh.colour = {0.9f, 0.3f, 0.2f, 1.0f};
        meshes.push_back(&mesh);
    }
    Platform::MeshRenderer& first = *meshes[0];
    Platform::MeshRenderer& second = *meshes[1];
    for (int frame = 0; frame < 3; ++frame) {
        kept.Draw(&level);
    }

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"moved",
         [&] {
             second.GetSceneObject().GetTransform().SetLocalPosition({1.0f, 0.5f, 1.5f});
         }},
        {"turned",
         [&] {
             second.GetSceneObject().GetTransform().SetLocalRotation(
                 glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
         }},
        {"resized",
         [&] {
             second.size = {2.0f, 0.6f, 1.4f};
         }},
        {"recoloured",
         [&] {
             second.colour = {0.2f, 0.4f, 0.9f, 1.0f};
         }},
        {"made see-through", [&] { second.colour.w = 0.5f; }},
        {"made a cylinder", [&] { second.shape = Platform::MeshShape::Cylinder; }},
        {"left alone while the shape before it went", [&] { first.GetSceneObject().SetActive(false); }},
    };
    std::vector<std::uint8_t> before = kept.ReadPixelsRgb();
    for (const Change& change : changes) {
        change.make();
        kept.Draw(&level);
        const std::vector<std::uint8_t> drawn = kept.ReadPixelsRgb();
        std::unique_ptr<Platform::GlRenderer> fresh = Platform::GlRenderer::Create(error);
        ASSERT_TRUE(fresh) << error;
        fresh->SetPartialRedraw(false);
        ASSERT_TRUE(fresh->SetTarget(kSize, true, 0));
        fresh->Draw(&level);
        EXPECT_TRUE(drawn != before) << "the shape " << change.what << " changed nothing on the screen";
        EXPECT_TRUE(drawn == fresh->ReadPixelsRgb())
            << "the shape " << change.what << ": drawn unlike a renderer with no frames behind it";
        before = drawn;
    }
}

}  // namespace
}  // namespace Tollmere::App
