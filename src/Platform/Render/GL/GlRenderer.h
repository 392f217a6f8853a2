#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Rect.h"

namespace Tollmere::Platform {

class Scene;
class Camera;
class GlMeshPass;
class GlRenderTarget;
class GlLinePass;
class GlParticlePass;
class GlScreenPass;
class GlTextCache;

// What the last frame drew, for screenshots, tests and benchmarks.
struct DrawReport {
    // A mesh that carries a label, with where it showed on the screen.
    struct LabelledMesh {
        std::string objectName;
        std::string label;
        glm::vec4 colour{1.0f};
        Rect screenRect;  // pixels, (0,0) at the bottom left; the bounds of the shape's corners
    };

    bool hadCamera = false;
    std::size_t meshes = 0;
    std::size_t lines = 0;
    std::size_t particles = 0;
    std::size_t images = 0;
    std::size_t texts = 0;
    std::vector<LabelledMesh> labelledMeshes;

    // An interface text as drawn, when the renderer is asked to record them.
    struct DrawnText {
        std::string objectName;
        std::string text;
        Rect textRect;   // the glyphs' box, in pixels
        Rect labelRect;  // the label's own rectangle
    };
    std::vector<DrawnText> drawnTexts;

    std::size_t DrawnItems() const { return meshes + lines + particles + images + texts; }
};

// The OpenGL 3.3 core backend. Each frame it walks the active scene: the main camera's clear
// colour, every enabled mesh renderer of an active object (lit), the line renderers, the
// particles of playing effects, the mesh labels on top, and last the canvases in their order.
// It needs a current GL context for its whole life.
class GlRenderer {
public:
    // Null, with a sentence in `error`, when the shaders do not build or the font is missing.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Sets (or, after a resize, remakes) where frames go, multisampled by default where that
    // is cheap (see RecommendedSamples). False when an offscreen target of that size cannot be
    // made.
    bool SetTarget(glm::ivec2 size, bool offscreen, int samples = kRecommendedSamples);
    // Four on a graphics card; none on a software rasteriser, where it would double the cost of
    // every frame.
    int RecommendedSamples() const { return _software ? 0 : 4; }
    bool IsSoftwareRasteriser() const { return _software; }
    static constexpr int kRecommendedSamples = -1;
    glm::ivec2 TargetSize() const;

    // Draws a frame of the scene; null draws only the empty background.
    void Draw(const Scene* scene);
    std::vector<std::uint8_t> ReadPixelsRgb() const;
    // Blocks until the driver has finished every frame given so far (timing, benchmarks).
    static void WaitUntilDrawn();
    const DrawReport& LastReport() const { return _report; }
    // Screenshots record where every interface text went; frames in the window do not.
    void SetRecordTexts(bool record) { _recordTexts = record; }

private:
    GlRenderer();
    void DrawWorld(const Scene& scene, const Camera& camera);
    void DrawLabels(const Camera& camera);
    void DrawInterface(const Scene& scene);

    struct PendingLabel {
        std::string text;
        glm::vec3 worldPoint;
    };

    // Held through a pointer so that this header, which the window front end includes, carries
    // no GL header.
    std::unique_ptr<GlRenderTarget> _target;
    std::unique_ptr<GlMeshPass> _meshes;
    std::unique_ptr<GlLinePass> _lines;
    std::unique_ptr<GlParticlePass> _particles;
    std::unique_ptr<GlScreenPass> _screen;
    std::unique_ptr<GlTextCache> _texts;
    std::vector<PendingLabel> _labels;
    DrawReport _report;
    bool _software = false;
    bool _recordTexts = false;
};

}  // namespace Tollmere::Platform
