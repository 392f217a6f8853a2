/*
 * Times reference frames on an offscreen GL target: a clear alone, a clear under a flat or
 * textured full-screen quad, and a clear of one band. Both factories go through Prepare, which
 * builds the programs, target, texture and vertex array that the draw calls later reuse. The
 * timing methods wrap a draw call in a lambda and hand it to Time, which reads the process clock
 * around batches of frames. A GL context has to be current from Prepare until destruction.
 */
#include "Support/RasterFloor.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "App/Window/WindowCoordinates.h"

namespace Tollmere::Bench {

using namespace Tollmere::Platform;

namespace {

// The main camera's sky, as most frames clear to.
constexpr glm::vec4 kBackground{0.55f, 0.78f, 0.92f, 1.0f};

// Two triangles over the whole screen, in clip space, with their texture coordinates.
constexpr float kScreenQuad[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1,  1, 1, 1,
                                 -1, -1, 0, 0, 1, 1,  1, 1, -1, 1, 0, 1};

const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
}
)";

const char* kFlatSource = R"(#version 330 core
in vec2 vUv;
out vec4 fragColour;
void main() {
    fragColour = vec4(0.2, 0.4, 0.6, 0.8);
}
)";

const char* kTexturedSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    fragColour = texture(uTexture, vUv);
}
)";

}  // namespace

double RasterFloor::ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::unique_ptr<RasterFloor> RasterFloor::Open(glm::ivec2 size, std::string& error) {
    App::PreferOffscreenVideoWithoutDisplay();
    App::GlWindowSettings settings;
    settings.size = size;
    settings.hidden = true;
    settings.vsync = false;
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<RasterFloor> floor(new RasterFloor());
    floor->_surface = App::OpenGlSurface(settings, error);
    if (!floor->_surface || !floor->Prepare(size, error)) {
        return nullptr;
    }
    return floor;
}

std::unique_ptr<RasterFloor> RasterFloor::InCurrentContext(glm::ivec2 size, std::string& error) {
    std::unique_ptr<RasterFloor> floor(new RasterFloor());
    return floor->Prepare(size, error) ? std::move(floor) : nullptr;
}

bool RasterFloor::Prepare(glm::ivec2 size, std::string& error) {
    _size = size;
    _flat = GlProgram::Build("floor flat", kVertexSource, kFlatSource, error);
    // The textured program is tried only once the flat one has built, so testing _textured alone
    // covers both, and a failure of the first is not followed by a second build writing to error.
    _textured = _flat ? GlProgram::Build("floor textured", kVertexSource, kTexturedSource, error) : nullptr;
    if (!_textured || !_target.Configure(size, true, 0, true)) {
        error = error.empty() ? "no offscreen target for the floor" : error;
        return false;
    }
    // A full-screen picture, sampled one texel a pixel with the game's filtering.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The cast keeps the pixel index modulo 256. Pixel 300 starts at byte 1200 and gets n =
        // 44, so its bytes are 44, 211, 128 and 172; the 0x80 bit keeps alpha at 128 or more.
        const auto n = static_cast<std::uint8_t>(i / 4);
        pixels[i] = n;
        pixels[i + 1] = static_cast<std::uint8_t>(255 - n);
        pixels[i + 2] = 128;
        pixels[i + 3] = static_cast<std::uint8_t>(n | 0x80);
    }
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete and not sample as the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glUniform1i writes to the program in use, so Use comes first. Unit 0 is the one Draw
    // activates before binding the texture.
    _textured->Use();
    glUniform1i(_textured->Uniform("uTexture"), 0);
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_array);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kScreenQuad), kScreenQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex is four floats, 16 bytes: position at offset 0, texture coordinates at offset 8.
    // The vertex array records this layout, so Draw only has to bind the array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    return true;
}

// This body runs before the members are destroyed, and _surface, declared first, goes last, after
// the programs and the target.
RasterFloor::~RasterFloor() {
    glDeleteTextures(1, &_texture);
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_array);
}

void RasterFloor::Draw(Case which) {
    _target.BindForDrawing();
    // glClear obeys the depth mask; with it off, the depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glClearColor(kBackground.x, kBackground.y, kBackground.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (which != Case::Clear) {
        // Over everything, as the interface is drawn, and opaque: the least a layer that covers
        // the screen can cost.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        (which == Case::FlatQuad ? _flat : _textured)->Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glBindVertexArray(_array);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    _target.FinishDrawing();
    // Waits until the GL work is complete, so that its cost falls inside the batch being timed.
    glFinish();
}

void RasterFloor::DrawScissoredClear(float share) {
    _target.BindForDrawing();
    // Rounds to whole rows and keeps at least one, so a share of 0 still clears a row. With 720
    // rows and a share of 0.25, the band is 180 rows high and starts at row 270.
    const int height = std::clamp(static_cast<int>(static_cast<float>(_size.y) * share + 0.5f), 1, _size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, (_size.y - height) / 2, _size.x, height);
    glDepthMask(GL_TRUE);
    glClearColor(kBackground.x, kBackground.y, kBackground.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    _target.FinishDrawing();
    glFinish();
}

template <class F>
double RasterFloor::Time(F&& frame) {
    constexpr int kBatches = 7;
    constexpr int kFramesPerBatch = 20;
    frame();  // warm: the driver compiles its code for the state on first use
    std::vector<double> batches;
    for (int batch = 0; batch < kBatches; ++batch) {
        const double start = ProcessSeconds();
        for (int i = 0; i < kFramesPerBatch; ++i) {
            frame();
        }
        batches.push_back((ProcessSeconds() - start) / kFramesPerBatch);
    }
    // Only the middle element needs its sorted place: index 3 of 7, with three batches no slower
    // and three no faster, so a single disturbed batch cannot shift the result far.
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

double RasterFloor::SecondsPerFrame(Case which) {
    return Time([&] { Draw(which); });
}

// Uses the same warm-up and batches as SecondsPerFrame, so the two results can be compared
// directly.
double RasterFloor::SecondsPerScissoredClear(float share) {
    return Time([&] { DrawScissoredClear(share); });
}

}  // namespace Tollmere::Bench
