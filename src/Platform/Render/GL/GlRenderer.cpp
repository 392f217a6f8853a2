#include "Platform/Render/GL/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/SceneObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GL/FontFiles.h"
#include "Platform/Render/GL/GlLinePass.h"
#include "Platform/Render/GL/GlMeshPass.h"
#include "Platform/Render/GL/GlParticlePass.h"
#include "Platform/Render/GL/GlRenderTarget.h"
#include "Platform/Render/GL/GlScreenPass.h"
#include "Platform/Render/GL/GlTextCache.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Platform {

namespace {

// From above, slightly from the camera's side of the board.
constexpr glm::vec3 kTowardsLight{0.35f, 1.0f, -0.5f};
// How often a label that gives way may step past another, and the pixels it keeps clear.
constexpr int kMostLabelSteps = 6;
constexpr float kLabelGap = 2.0f;
// Labels are this fraction of the screen height, whatever the distance.
constexpr float kLabelHeightFraction = 0.028f;
// The share of a best-fit label's width left clear at each side.
constexpr float kBestFitMargin = 0.04f;

Rect ProjectedBounds(const Camera& camera, const glm::mat4& model) {
    Rect bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(model * glm::vec4(local, 1.0f)));
        bounds.min = glm::min(bounds.min, glm::vec2(screen));
        bounds.max = glm::max(bounds.max, glm::vec2(screen));
    }
    return bounds;
}

bool ShowsIn(const Rect& bounds, const std::optional<Rect>& region) {
    return !region || bounds.Overlaps(*region);
}

Rect AlignedTextRect(const Rect& box, glm::vec2 size, TextAlignment alignment) {
    float left = box.min.x;
    if (alignment == TextAlignment::Center) {
        left = box.Center().x - size.x * 0.5f;
    } else if (alignment == TextAlignment::Right) {
        left = box.max.x - size.x;
    }
    const float bottom = box.Center().y - size.y * 0.5f;
    // Whole pixels keep glyphs sharp.
    return Rect::FromPositionSize({std::round(left), std::round(bottom)}, size);
}

}  // namespace

GlRenderer::GlRenderer() : _target(std::make_unique<GlRenderTarget>()) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    const std::optional<FontFiles> fonts = FontFiles::Find(error);
    if (!fonts) {
        return nullptr;
    }
    renderer->_texts = GlTextCache::Create(*fonts, error);
    if (!renderer->_texts) {
        return nullptr;
    }
    renderer->_meshes = GlMeshPass::Create(error);
    renderer->_lines = renderer->_meshes ? GlLinePass::Create(error) : nullptr;
    renderer->_particles = renderer->_lines ? GlParticlePass::Create(error) : nullptr;
    renderer->_screen = renderer->_particles ? GlScreenPass::Create(error) : nullptr;
    if (!renderer->_screen) {
        return nullptr;
    }
    // Alpha is blended so that the target keeps an opaque alpha where opaque things were drawn.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
    // Culling is the mesh pass's own: lines and particles are flat and seen from both sides.
    glDisable(GL_CULL_FACE);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = name ? name : "";
    renderer->_software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("Software") != std::string::npos;
    // A graphics card paints a whole frame for next to nothing; a software rasteriser pays for
    // every pixel.
    renderer->_partialRedraw = renderer->_software;
    return renderer;
}

glm::ivec2 GlRenderer::TargetSize() const {
    return _target->Size();
}

std::vector<std::uint8_t> GlRenderer::ReadPixelsRgb() const {
    return _target->ReadPixelsRgb();
}

bool GlRenderer::SetTarget(glm::ivec2 size, bool offscreen, int samples) {
    samples = samples == kRecommendedSamples ? RecommendedSamples() : samples;
    // Painting only what changed needs the last picture kept, which a window's own buffers do
    // not promise after they are shown unless it says so.
    const bool keepPicture = _partialRedraw && samples == 0;
    _damage.Forget();
    return _target->Configure(size, offscreen, samples, keepPicture, keepPicture && _windowKeepsPicture);
}

void GlRenderer::WaitUntilDrawn() {
    glFinish();
}

void GlRenderer::Draw(const Scene* scene) {
    _list.Build(scene, _target->Size());
    Draw(_list);
}

void GlRenderer::Draw(DrawList& frame) {
    _frame = &frame;
    const glm::ivec2 size = _target->Size();
    _damage.Begin(size);

    // 1. Lay out what the glyphs decide, and feed every drawn thing to the damage.
    if (frame.GetCamera()) {
        PlaceLabels(frame);
    }
    PlaceTexts(frame);
    Report(frame);
    frame.ForEachThing([this](const DrawnThing& thing) { _damage.Add(thing.digest, thing.bounds); });

    // 2. Find what changed since the picture that is kept, and paint that. A frame gathered for
    // another size has its bounds in other pixels: it is painted whole.
    const bool partial = _partialRedraw && _target->KeepsItsPicture() && frame.ScreenSize() == size;
    _damage.Finish(!partial || frame.ViewDigest() != _lastView);
    _lastView = frame.ViewDigest();
    _target->BindForDrawing();
    if (_damage.IsWholeScreen()) {
        _paintedShare = 1.0f;
        Paint(std::nullopt);
    } else {
        float painted = 0.0f;
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& region : _damage.Regions()) {
            glScissor(static_cast<GLint>(region.min.x), static_cast<GLint>(region.min.y),
                      static_cast<GLsizei>(region.Width()), static_cast<GLsizei>(region.Height()));
            Paint(region);
            painted += region.Width() * region.Height();
        }
        glDisable(GL_SCISSOR_TEST);
        _paintedShare = painted / (static_cast<float>(size.x) * static_cast<float>(size.y));
    }
    _target->FinishDrawing();
    _texts->EndFrame();
    _frame = nullptr;
}

void GlRenderer::Report(const DrawList& frame) {
    // Emptied rather than replaced, so that its lists keep their room from frame to frame.
    std::vector<DrawReport::LabelledMesh> labelledMeshes = std::move(_report.labelledMeshes);
    std::vector<DrawReport::DrawnText> drawnTexts = std::move(_report.drawnTexts);
    labelledMeshes.clear();
    drawnTexts.clear();
    _report = DrawReport{};
    _report.labelledMeshes = std::move(labelledMeshes);
    _report.drawnTexts = std::move(drawnTexts);
    _report.hadCamera = frame.GetCamera() != nullptr;
    _report.meshes = frame.Meshes().size();
    _report.lines = frame.Lines().size();
    for (const std::vector<DrawnParticles>* effects : {&frame.Particles(), &frame.OverlayParticles()}) {
        for (const DrawnParticles& effect : *effects) {
            _report.particles += effect.shown;
        }
    }
    for (const DrawnLabel& label : frame.Labels()) {
        _report.labelledMeshes.push_back({label.object->Name(), label.mesh->label, label.mesh->colour,
                                          ProjectedBounds(*frame.GetCamera(), label.model), label.rect});
    }
    for (const DrawnInterface& item : frame.Interface()) {
        if (item.kind == DrawnInterface::Kind::Image) {
            ++_report.images;
        } else if (item.texture != 0) {
            ++_report.texts;
            if (_recordTexts) {
                _report.drawnTexts.push_back({item.object->Name(), item.text->text, item.rect, item.box});
            }
        }
    }
}

void GlRenderer::PlaceLabels(DrawList& frame) {
    _labelOrder.clear();
    if (frame.Labels().empty()) {
        return;
    }
    const int pixelSize =
        std::max(10, static_cast<int>(std::lround(_target->Size().y * kLabelHeightFraction)));
    const float shadow = std::max(1.0f, pixelSize / 14.0f);
    _labelShadowOffset = glm::vec2(shadow, -shadow);
    // Labels that stay put are placed first, so that those that give way can step round them.
    _placedLabels.clear();
    for (const bool givingWay : {false, true}) {
        for (DrawnLabel& label : frame.Labels()) {
            if (label.mesh->labelGivesWay == givingWay) {
                PlaceLabel(label, pixelSize);
            }
        }
    }
    // Grouped by text, so that each number's labels go out in one draw for the shadows and one
    // for the faces; labels rarely overlap, so the order among them does not show.
    std::stable_sort(_labelOrder.begin(), _labelOrder.end(),
                     [](const DrawnLabel* a, const DrawnLabel* b) { return a->texture < b->texture; });
}

void GlRenderer::PlaceLabel(DrawnLabel& label, int pixelSize) {
    label.texture = 0;
    label.rect = Rect{};
    label.bounds = kNoPixels;
    if (label.screenPoint.z <= 0.0f) {
        return;  // behind the camera
    }
    const GlTextCache::Image* image = _texts->Get(label.mesh->label, true, pixelSize, TextAlignment::Center);
    if (!image) {
        return;
    }
    const glm::vec2 anchor(label.screenPoint);
    Rect rect = AlignedTextRect(Rect{anchor, anchor}, glm::vec2(image->size), TextAlignment::Center);
    if (label.mesh->labelGivesWay) {
        // Up past each label it would cover, in turn; a few steps clear any pile the board makes.
        for (int step = 0; step < kMostLabelSteps; ++step) {
            const auto covered = std::find_if(_placedLabels.begin(), _placedLabels.end(),
                                              [&](const Rect& placed) { return placed.Overlaps(rect); });
            if (covered == _placedLabels.end()) {
                break;
            }
            rect = Rect::FromPositionSize({rect.min.x, covered->max.y + kLabelGap}, rect.Size());
        }
    }
    _placedLabels.push_back(rect);
    const Rect shadowRect{rect.min + _labelShadowOffset, rect.max + _labelShadowOffset};
    label.texture = image->texture;
    label.rect = rect;
    label.bounds =
        GrownByAPixel(Rect{glm::min(rect.min, shadowRect.min), glm::max(rect.max, shadowRect.max)});
    _labelOrder.push_back(&label);
}

void GlRenderer::PlaceTexts(DrawList& frame) {
    for (DrawnInterface& item : frame.Interface()) {
        if (item.kind != DrawnInterface::Kind::Text) {
            continue;
        }
        const Text& text = *item.text;
        item.texture = 0;
        item.rect = kNoPixels;
        item.bounds = kNoPixels;
        int pixelSize = item.pixelSize;
        const GlTextCache::Image* rendered = _texts->Get(text.text, text.bold, pixelSize, text.alignment);
        // A fitted text keeps a little air at its sides rather than touching its box.
        const float room = item.box.Width() * (1.0f - 2.0f * kBestFitMargin);
        if (rendered && text.bestFit && rendered->size.x > room && rendered->size.x > 0) {
            const int fitted = std::max(
                item.smallestPixelSize,
                static_cast<int>(std::floor(pixelSize * room / static_cast<float>(rendered->size.x))));
            if (const GlTextCache::Image* smaller =
                    _texts->Get(text.text, text.bold, fitted, text.alignment)) {
                rendered = smaller;
                pixelSize = fitted;
            }
        }
        if (rendered) {
            item.texture = rendered->texture;
            item.rect = AlignedTextRect(item.box, glm::vec2(rendered->size), text.alignment);
            item.bounds = GrownByAPixel(item.clip ? item.rect.Intersect(*item.clip) : item.rect);
        }
    }
}

void GlRenderer::Paint(const std::optional<Rect>& region) {
    const glm::vec4 background = _frame->Background();
    glDepthMask(GL_TRUE);
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (_report.hadCamera) {
        PaintWorld(region);
        PaintLabels(region);
    }
    PaintInterface(region);
    if (_report.hadCamera) {
        PaintOverlayParticles(region);
    }
}

void GlRenderer::PaintWorld(const std::optional<Rect>& region) {
    _meshes->Begin();
    _lines->Begin();
    _particles->Begin();
    for (const DrawnMesh& mesh : _frame->Meshes()) {
        if (ShowsIn(mesh.bounds, region)) {
            _meshes->Add(mesh.shape, mesh.size, mesh.model, mesh.colour, mesh.pixelRadius);
        }
    }
    for (const DrawnLine& line : _frame->Lines()) {
        if (ShowsIn(line.bounds, region)) {
            _lines->Add(*line.component);
        }
    }
    for (const DrawnParticles& effect : _frame->Particles()) {
        if (ShowsIn(effect.bounds, region)) {
            _particles->Add(effect.component->Particles());
        }
    }
    _meshes->Draw(_frame->ViewProjection(), kTowardsLight);
    _lines->Draw(_frame->ViewProjection());
    _particles->Draw(_frame->ViewProjection(), _frame->CameraRight(), _frame->CameraUp());
}

void GlRenderer::PaintOverlayParticles(const std::optional<Rect>& region) {
    if (_frame->OverlayParticles().empty()) {
        return;
    }
    _particles->Begin();
    for (const DrawnParticles& effect : _frame->OverlayParticles()) {
        if (ShowsIn(effect.bounds, region)) {
            _particles->Add(effect.component->Particles());
        }
    }
    // Over the interface whatever the world's depth there (clears only the region's pixels, as
    // the scissor test holds it to the region).
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    _particles->Draw(_frame->ViewProjection(), _frame->CameraRight(), _frame->CameraUp());
}

void GlRenderer::PaintLabels(const std::optional<Rect>& region) {
    if (_labelOrder.empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    const std::vector<const DrawnLabel*>& labels = _labelOrder;
    for (std::size_t first = 0; first < labels.size();) {
        std::size_t end = first;
        while (end < labels.size() && labels[end]->texture == labels[first]->texture) {
            ++end;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (ShowsIn(labels[i]->bounds, region)) {
                _screen->AddTexture(
                    labels[i]->texture,
                    Rect{labels[i]->rect.min + _labelShadowOffset, labels[i]->rect.max + _labelShadowOffset},
                    glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
            }
        }
        for (std::size_t i = first; i < end; ++i) {
            if (ShowsIn(labels[i]->bounds, region)) {
                _screen->AddTexture(labels[i]->texture, labels[i]->rect, glm::vec4(1.0f));
            }
        }
        first = end;
    }
    _screen->Finish();
}

void GlRenderer::PaintInterface(const std::optional<Rect>& region) {
    if (_frame->Interface().empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    for (const DrawnInterface& item : _frame->Interface()) {
        if (!ShowsIn(item.bounds, region)) {
            continue;
        }
        if (item.kind == DrawnInterface::Kind::Image) {
            _screen->AddRoundedRect(item.rect, item.cornerRadius, item.colour, item.clip);
        } else if (item.texture != 0) {
            _screen->AddTexture(item.texture, item.rect, item.colour, item.clip);
        }
    }
    _screen->Finish();
}

}  // namespace Tollmere::Platform
