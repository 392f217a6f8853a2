// Drawing one frame of a busy board at the window's default size, offscreen, with whatever GL
// driver the machine has (Mesa's llvmpipe on CI). The scene is synthetic: about as much as a
// crowded level shows (10 trains of 4 wagons, 20 stops with passengers, drawn routes, labels and
// a HUD), so the figure does not move when level content changes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "App/Window/GlSurface.h"
#include "App/Window/WindowCoordinates.h"
#include "Content/TrainColours.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using namespace Tollmere;
using namespace Tollmere::Platform;
using Content::TrainColour;

// Returned by reference so that a caller can still set the label on what it just added. Wherever a
// mesh should stand on its object's origin, the caller passes half the height as the y offset:
// 0.225 for a capsule 0.45 high.
MeshRenderer& AddMesh(SceneObject& object, MeshShape shape, glm::vec3 size, glm::vec3 offset,
                      glm::vec4 colour) {
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    mesh.colour = colour;
    return mesh;
}

// Makes a child of parent with a coloured, rounded image. It returns the rect, and callers that
// hang text on the panel go on through GetSceneObject() to get the parent for AddText.
RectTransform& AddPanel(Scene& scene, SceneObject& parent, const char* name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors are the same point, so the panel keeps the size given below instead of
    // stretching with its parent; position is then counted from that point. The top bar, for
    // example, hangs from {0.5, 1.0} with y -90.
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.SetSize(size.x, size.y);
    auto& image = object.AddComponent<Image>();
    image.colour = colour;
    image.cornerRadius = 24.0f;
    return rect;
}

// The text fills its parent's rect, so the panel alone decides where it appears. The name is also
// a key: BM_DrawBusyBoard finds the counter by it.
Text& AddText(Scene& scene, SceneObject& parent, const char* name, std::string value, float fontSize) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Stretch();
    auto& text = object.AddComponent<Text>();
    text.text = std::move(value);
    text.fontSize = fontSize;
    text.bold = true;
    return text;
}

// Scene builder that DrawingRig::Open registers under index 0. It adds 301 mesh renderers: the
// board, 120 for the trains (10 x 4 wagons x a body and two wheel sets) and 180 for the stops (20
// x a disc and four passengers of two meshes). Changing these counts makes timings incomparable
// with earlier runs.
void BuildBusyBoard(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 22.0f, -12.0f});
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, 2.0f));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;

    SceneObject& board = scene.CreateObject("Board");
    AddMesh(board, MeshShape::Box, {12.0f, 0.5f, 20.0f}, {0.0f, -0.25f, 2.0f}, {0.3f, 0.34f, 0.4f, 1.0f});

    for (int train = 0; train < 10; ++train) {
        const glm::vec4 colour = TrainColour(train);
        // Two rows of five, 2.5 apart: train 7 has 7 % 5 = 2, so x = 0, and stands in the second
        // row at z = 6.
        const float x = -5.0f + static_cast<float>(train % 5) * 2.5f;
        const float z = train < 5 ? -4.0f : 6.0f;
        SceneObject& root = scene.CreateObject("Train" + std::to_string(train));
        root.GetTransform().SetPosition({x, 0.0f, z});
        for (int wagon = 0; wagon < 4; ++wagon) {
            SceneObject& body = scene.CreateObject("Wagon", &root);
            // Wagons trail behind the root: bodies 1.0 long at a spacing of 1.1 leave gaps of 0.1,
            // and the last one sits at z = -3.3.
            body.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.1f * static_cast<float>(wagon)});
            MeshRenderer& shell =
                AddMesh(body, MeshShape::Box, {0.8f, 0.6f, 1.0f}, {0.0f, 0.45f, 0.0f}, colour);
            // Only the leading wagon carries the number, which gives one label per train.
            if (wagon == 0) {
                shell.label = std::to_string(train + 1);
            }
            for (float side : {-0.3f, 0.3f}) {
                SceneObject& wheels = scene.CreateObject("Wheels", &body);
                wheels.GetTransform().SetLocalPosition({0.0f, 0.15f, side});
                // A cylinder's height runs along y, so a quarter turn about z lays it across the
                // wagon. Its 0.9 then spans the 0.8 wide body and shows 0.05 on either side.
                wheels.GetTransform().SetLocalRotation(
                    glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
                AddMesh(wheels, MeshShape::Cylinder, {0.3f, 0.9f, 0.3f}, glm::vec3(0.0f),
                        {0.15f, 0.15f, 0.15f, 1.0f});
            }
        }
        SceneObject& route = scene.CreateObject("Route", &root);
        auto& line = route.AddComponent<LineRenderer>();
        line.colour = colour;
        line.SetPositionCount(40);
        for (int i = 0; i < 40; ++i) {
            // Dividing by 39, not 40, makes the last of the 40 points reach t = 1, so the route
            // runs from z + 1 to z + 6 and sways by up to 1.2 to each side.
            const float t = static_cast<float>(i) / 39.0f;
            line.SetPosition(i, {x + std::sin(t * 6.0f) * 1.2f, 0.0f, z + 1.0f + t * 5.0f});
        }
    }

    for (int stop = 0; stop < 20; ++stop) {
        SceneObject& object = scene.CreateObject("Stop" + std::to_string(stop));
        // The integer division picks the row and the remainder the column: stop 13 is in row 2,
        // column 3, at x = 2.75 and z = 2.
        object.GetTransform().SetPosition({-5.5f + static_cast<float>(stop % 5) * 2.75f, 0.0f,
                                           -7.0f + static_cast<float>(stop / 5) * 4.5f});
        // Twenty stops share ten colours and numbers, two stops to each train: stops 3 and 13 both
        // get the colour of train 3 and the label 4.
        AddMesh(object, MeshShape::Cylinder, {1.2f, 0.1f, 1.2f}, {0.0f, 0.05f, 0.0f}, TrainColour(stop % 10))
            .label = std::to_string(stop % 10 + 1);
        for (int passenger = 0; passenger < 4; ++passenger) {
            SceneObject& person = scene.CreateObject("Passenger", &object);
            person.GetTransform().SetLocalPosition(
                {-0.35f + 0.23f * static_cast<float>(passenger), 0.1f, 0.0f});
            AddMesh(person, MeshShape::Capsule, {0.18f, 0.45f, 0.18f}, {0.0f, 0.225f, 0.0f},
                    TrainColour(stop % 10));
            // The head's centre at 0.53 less its radius of 0.08 is 0.45, just the top of the body.
            AddMesh(person, MeshShape::Sphere, {0.16f, 0.16f, 0.16f}, {0.0f, 0.53f, 0.0f},
                    {0.95f, 0.85f, 0.75f, 1.0f});
        }
    }

    SceneObject& puff = scene.CreateObject("Puff");
    puff.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& effect = puff.AddComponent<ParticleEffect>();
    // Long enough that the effect does not run out while the benchmark draws.
    effect.duration = 1e6f;
    effect.particleCount = 24;

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    SceneObject& top = AddPanel(scene, canvasObject, "TopBar", {0.5f, 1.0f}, {0.0f, -90.0f},
                                {1000.0f, 140.0f}, {0.1f, 0.12f, 0.18f, 0.85f})
                           .GetSceneObject();
    AddText(scene, top, "levelTexts[0]", "LEVEL 12", 64.0f);
    for (int i = 0; i < 3; ++i) {
        // The three panels start at x = 90, 200 and 310; at 90 wide they stay 20 apart.
        SceneObject& heart = AddPanel(scene, canvasObject, "Attempt", {0.0f, 1.0f},
                                      {90.0f + 110.0f * static_cast<float>(i), -250.0f}, {90.0f, 90.0f},
                                      {0.84f, 0.37f, 0.0f, 1.0f})
                                 .GetSceneObject();
        AddText(scene, heart, "AttemptText", std::to_string(i + 1), 48.0f);
    }
    SceneObject& money = AddPanel(scene, canvasObject, "MoneyPanel", {1.0f, 1.0f}, {-200.0f, -250.0f},
                                  {320.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.5f})
                             .GetSceneObject();
    // BM_DrawBusyBoard looks this object up by name to change its text. Under another name the
    // counter would stand still and the frames would all be alike.
    AddText(scene, money, "moneyTexts[0]", "1234", 48.0f);
    SceneObject& retry = AddPanel(scene, canvasObject, "RetryButton", {0.5f, 0.0f}, {0.0f, 140.0f},
                                  {420.0f, 150.0f}, {0.0f, 0.62f, 0.45f, 1.0f})
                             .GetSceneObject();
    AddText(scene, retry, "RetryText", "RETRY", 60.0f);
}

// Holds what one benchmark run needs. Open must have returned true before the renderer and engine
// are used: on failure the engine stays null.
struct DrawingRig : OfflineServices {
    std::optional<App::GlSurface> surface;
    // Borrowed from surface, which owns it; not valid once surface is reset.
    GlRenderer* renderer = nullptr;
    std::unique_ptr<Engine> engine;
    std::string error;

    bool Open(glm::ivec2 size) {
        App::PreferOffscreenVideoWithoutDisplay();
        App::GlWindowSettings settings;
        settings.size = size;
        settings.hidden = true;
        settings.vsync = false;
        surface = App::OpenGlSurface(settings, error);
        renderer = surface ? surface->renderer.get() : nullptr;
        // Every frame painted whole: otherwise only the changing counter would be, and this
        // times the drawing of a whole board.
        if (renderer) {
            renderer->SetPartialRedraw(false);
        }
        if (!renderer || !renderer->SetTarget(size, true)) {
            return false;
        }
        engine = std::make_unique<Engine>(Services());
        // The board's interface is laid out for the screen it is drawn into.
        App::ApplyDrawableSize(*engine, size);
        // Registering only names the builder; loading scene 0 is what fills the board. The single
        // frame after it gives the scene one turn before anything is drawn, and no later frame is
        // run, so the timed loop holds no game work.
        engine->Scenes().Register(0, BuildBusyBoard);
        engine->Scenes().LoadImmediately(0);
        engine->RunFrame();
        return true;
    }
    ~DrawingRig() {
        // The engine goes before the surface, and both before the OfflineServices base whose
        // Services() the engine was given. Keep that order if members are added.
        engine.reset();
        surface.reset();
    }
};

void BM_DrawBusyBoard(benchmark::State& state) {
    DrawingRig rig;
    if (!rig.Open({540, 960})) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    // Looked up once, outside the timing. The pointer stays good because the scene is not loaded
    // again during the loop.
    Text* moneyText = nullptr;
    if (SceneObject* money = rig.engine->ActiveScene()->Find("moneyTexts[0]")) {
        moneyText = money->GetComponent<Text>();
    }
    int money = 1234;
    for (auto _ : state) {
        // A counter that changes every frame, as the money does while it counts up.
        if (moneyText) {
            // Counts on from the 1234 the scene was built with, so the first timed frame shows
            // 1235.
            moneyText->text = std::to_string(++money);
        }
        rig.renderer->Draw(rig.engine->ActiveScene());
        // GL may only queue the work when Draw returns; without this wait the loop would time the
        // handing over and not the painting.
        GlRenderer::WaitUntilDrawn();
    }
    // Read after the loop, so the counters describe the last frame drawn, not a sum over
    // iterations.
    const DrawReport& report = rig.renderer->LastReport();
    state.counters["meshes"] = static_cast<double>(report.meshes);
    state.counters["lines"] = static_cast<double>(report.lines);
    state.counters["labels"] = static_cast<double>(report.labelledMeshes.size());
    state.counters["texts"] = static_cast<double>(report.texts);
    // The window's choice for this driver: none on a software rasteriser.
    state.counters["samples"] = rig.renderer->RecommendedSamples();
}
// Two readings of the same frame: the calling thread's CPU time, and the whole process's, which
// also counts a software rasteriser's worker threads (and their waiting for each other; with
// LP_NUM_THREADS=0 llvmpipe does all its work on the calling thread instead).
BENCHMARK(BM_DrawBusyBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
// UseRealTime, here and above, makes the library choose the number of iterations by wall time,
// since the calling thread's CPU time can miss work done on other threads.
BENCHMARK(BM_DrawBusyBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
