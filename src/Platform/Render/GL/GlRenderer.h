#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Rect.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/FrameDamage.h"

namespace Tollmere::Platform {

class Scene;
class GlMeshPass;
class GlRenderTarget;
class GlLinePass;
class GlParticlePass;
class GlScreenPass;
class GlTextCache;

// What the last frame drew, for screenshots, tests and benchmarks.
struct [[nodiscard]] DrawReport {
    // A mesh that carries a label, with where it showed on the screen.
    struct LabelledMesh {
        std::string objectName;
        std::string label;
        glm::vec4 colour{1.0f};
        Rect screenRect;  // pixels, (0,0) at the bottom left; the bounds of the shape's corners
        Rect labelRect;   // where its label was drawn; empty when it was not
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

// The OpenGL 3.3 core backend. Each frame it paints what the scene's DrawList gathers: the main
// camera's clear colour, every enabled mesh renderer of an active object (lit), the line
// renderers, the particles of playing effects, the mesh labels on top, the canvases in their
// order, and last the effects that ask to be drawn over the interface.
// It needs a current GL context for its whole life.
//
// On a software rasteriser every pixel costs processor time, so there a frame paints only the
// parts of the screen where something changed since the frame before (FrameDamage, fed with the
// digest and bounds of every thing the DrawList holds): the
// picture is kept (in the window's back buffer where it survives being shown, else in a
// framebuffer of the renderer's own), each changed region is cleared and everything that
// overlaps it is drawn again into it, clipped. The result is the picture a
// whole redraw gives, pixel for pixel.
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
    // Draws a frame already gathered (for this target's size) from a scene that has not run
    // since: a caller that looks at the frame first (to skip one like the last) walks the scene
    // once. Lays out its labels' and texts' glyphs in it.
    void Draw(DrawList& frame);
    std::vector<std::uint8_t> ReadPixelsRgb() const;
    // Blocks until the driver has finished every frame given so far (timing, benchmarks).
    static void WaitUntilDrawn();
    const DrawReport& LastReport() const { return _report; }
    // Screenshots record where every interface text went; frames in the window do not.
    void SetRecordTexts(bool record) { _recordTexts = record; }
    // Whether frames paint only what changed (on by default on a software rasteriser, and only
    // ever without multisampling). Takes effect at the next SetTarget.
    void SetPartialRedraw(bool partial) { _partialRedraw = partial; }
    // Whether the window still holds the last frame in its back buffer when the next starts (it
    // is shown by copying, not swapping): frames are then painted straight into it, else into a
    // framebuffer of the renderer's own that is copied to the window, which costs a whole
    // screen's copy each frame. Takes effect at the next SetTarget.
    void SetWindowKeepsItsPicture(bool keeps) { _windowKeepsPicture = keeps; }
    // The share of the screen the last frame painted, 0 to 1.
    float LastPaintedShare() const { return _paintedShare; }
    // Whether the last frame painted the whole screen; if not, the regions it painted (whole
    // pixels, (0,0) at the bottom left), the only parts that need showing again.
    bool LastPaintedWhole() const { return _damage.IsWholeScreen(); }
    const std::vector<Rect>& LastPaintedRegions() const { return _damage.Regions(); }

private:
    GlRenderer();
    // Lays out what only glyphs decide: each label's place, each interface text's glyphs.
    void PlaceLabels(DrawList& frame);
    void PlaceLabel(DrawnLabel& label, int pixelSize);
    void PlaceTexts(DrawList& frame);
    void Report(const DrawList& frame);
    // Paints the frame's items that overlap `region` (all of them without one), clipped to it.
    void Paint(const std::optional<Rect>& region);
    void PaintWorld(const std::optional<Rect>& region);
    void PaintLabels(const std::optional<Rect>& region);
    void PaintInterface(const std::optional<Rect>& region);
    void PaintOverlayParticles(const std::optional<Rect>& region);

    // Held through a pointer so that this header, which the window front end includes, carries
    // no GL header.
    std::unique_ptr<GlRenderTarget> _target;
    std::unique_ptr<GlMeshPass> _meshes;
    std::unique_ptr<GlLinePass> _lines;
    std::unique_ptr<GlParticlePass> _particles;
    std::unique_ptr<GlScreenPass> _screen;
    std::unique_ptr<GlTextCache> _texts;
    // What Draw(scene) gathers into; the frame being painted is `_frame`, this or the caller's.
    DrawList _list;
    const DrawList* _frame = nullptr;
    // The placed labels, grouped by texture; kept from frame to frame so that they keep their
    // room.
    std::vector<const DrawnLabel*> _labelOrder;
    std::vector<Rect> _placedLabels;
    glm::vec2 _labelShadowOffset{0.0f};
    FrameDamage _damage;
    std::uint64_t _lastView = 0;  // a digest of the camera and size the kept picture has
    DrawReport _report;
    bool _software = false;
    bool _recordTexts = false;
    bool _partialRedraw = false;
    bool _windowKeepsPicture = false;
    float _paintedShare = 1.0f;
};

}  // namespace Tollmere::Platform
