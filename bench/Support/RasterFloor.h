#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "App/Window/GlSurface.h"
#include "Platform/Render/GL/GlApi.h"
#include "Platform/Render/GL/GlProgram.h"
#include "Platform/Render/GL/GlRenderTarget.h"

namespace Tollmere::Bench {

// The least a frame can cost on this rasteriser with the game's own settings: the window's size,
// an offscreen target like the benchmarks' (colour and depth, no multisampling), the game's clear
// of both, and one opaque full-screen layer over it drawn by the plainest shader that can (one
// colour, or one texture read, one texel a pixel, filtered as the game's textures are). Frame benchmarks
// divide by these, measured in the same run, so that a loaded machine shows in both and cancels out of the
// ratio.
class RasterFloor {
public:
    enum class Case { Clear, FlatQuad, TexturedQuad };

    // With a hidden window and context of its own. Empty, with a sentence in `error`, when
    // there is no GL surface.
    static std::unique_ptr<RasterFloor> Open(glm::ivec2 size, std::string& error);
    // In the GL context that is current (a frame benchmark's), which must outlive it. It binds
    // its own target while it draws; the renderer binds its own again at its next frame.
    static std::unique_ptr<RasterFloor> InCurrentContext(glm::ivec2 size, std::string& error);
    ~RasterFloor();
    RasterFloor(const RasterFloor&) = delete;
    RasterFloor& operator=(const RasterFloor&) = delete;

    // One frame of the case, finished by the driver.
    void Draw(Case which);
    // A clear of `share` (0 to 1) of the screen, scissored: one band across the screen.
    void DrawScissoredClear(float share);
    // The process time of one frame of a case, in seconds: the median of a few timed batches.
    double SecondsPerFrame(Case which);
    double SecondsPerScissoredClear(float share);
    // Process time, all threads, in seconds.
    static double ProcessSeconds();

private:
    RasterFloor() = default;
    bool Prepare(glm::ivec2 size, std::string& error);
    template <class F>
    double Time(F&& frame);

    std::optional<App::GlSurface> _surface;
    Platform::GlRenderTarget _target;
    std::unique_ptr<Platform::GlProgram> _flat;
    std::unique_ptr<Platform::GlProgram> _textured;
    glm::ivec2 _size{0};
    GLuint _texture = 0;
    GLuint _array = 0;
    GLuint _buffer = 0;
};

}  // namespace Tollmere::Bench
