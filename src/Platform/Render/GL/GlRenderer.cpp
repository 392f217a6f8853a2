#include "Platform/Render/GL/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Digest.h"
#include "Platform/Render/GL/FontFiles.h"
#include "Platform/Render/GL/GlLinePass.h"
#include "Platform/Render/GL/GlMeshPass.h"
#include "Platform/Render/GL/GlParticlePass.h"
#include "Platform/Render/GL/GlRenderTarget.h"
#include "Platform/Render/GL/GlScreenPass.h"
#include "Platform/Render/GL/GlTextCache.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/SpriteSheet.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Platform {

namespace {

// Shown where no camera is: a neutral dark blue rather than black, so an empty frame reads as
// "nothing to draw" rather than "broken".
constexpr glm::vec4 kNoCameraBackground{0.12f, 0.14f, 0.2f, 1.0f};
// From above, slightly from the camera's side of the board.
constexpr glm::vec3 kTowardsLight{0.35f, 1.0f, -0.5f};
// A shadow falls this far from under what casts it, away from the light, along the board.
constexpr glm::vec3 kShadowShift{-0.35f * 0.2f, 0.0f, 0.5f * 0.2f};
// How often a label that gives way may step past another, and the pixels it keeps clear.
constexpr int kMostLabelSteps = 6;
constexpr float kLabelGap = 2.0f;
// Below this scale on any axis a mesh's label is left out.
constexpr float kSmallestLabelledScale = 0.2f;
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

// About how many pixels the shape's largest half-extent covers on the screen.
// `pixelsAtUnitDepth` is how many pixels one world unit spans one unit in front of the camera.
float PixelRadius(const glm::mat4& model, const glm::mat4& viewProjection, float pixelsAtUnitDepth) {
    const glm::vec4 centre = viewProjection * model[3];
    if (centre.w <= 1e-4f) {
        return 1e30f;  // at or behind the eye: no reason to save detail
    }
    const float worldRadius =
        0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                         glm::length(glm::vec3(model[2]))});
    return worldRadius * pixelsAtUnitDepth / centre.w;
}

// Grown by a pixel on every side: a shape's edge pixels may reach just past its exact outline.
Rect Grown(const Rect& rect) {
    return Rect{rect.min - glm::vec2(1.0f), rect.max + glm::vec2(1.0f)};
}

constexpr Rect kWholeScreen{glm::vec2(-1e30f), glm::vec2(1e30f)};

// The pixels a unit shape under `clipFromShape` can cover: the box of its cube's corners on
// the screen. A corner at or behind the eye makes it the whole screen.
Rect ScreenBounds(const glm::mat4& clipFromShape, glm::vec2 screenSize) {
    // A corner (+-0.5, +-0.5, +-0.5) lands at the centre column plus or minus half of each
    // axis column: sums, not eight matrix products.
    const glm::vec4 x = clipFromShape[0] * 0.5f;
    const glm::vec4 y = clipFromShape[1] * 0.5f;
    const glm::vec4 z = clipFromShape[2] * 0.5f;
    const glm::vec4 centre = clipFromShape[3];
    Rect bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip =
            centre + ((corner & 1) ? x : -x) + ((corner & 2) ? y : -y) + ((corner & 4) ? z : -z);
        if (clip.w <= 1e-5f) {
            return kWholeScreen;
        }
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screenSize;
        bounds.min = glm::min(bounds.min, pixel);
        bounds.max = glm::max(bounds.max, pixel);
    }
    return Grown(bounds);
}

// The same for a box in the world, from corner `low` to corner `high`.
Rect ScreenBoundsOfBox(glm::vec3 low, glm::vec3 high, const glm::mat4& viewProjection, glm::vec2 screenSize) {
    const glm::mat4 box = glm::scale(glm::translate(glm::mat4(1.0f), (low + high) * 0.5f), high - low);
    return ScreenBounds(viewProjection * box, screenSize);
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
    // Nothing moves while a frame is drawn: each interface object is laid out once for it.
    const RectTransform::FixedLayout fixedLayout;
    // Emptied rather than replaced, so that its lists keep their room from frame to frame.
    std::vector<DrawReport::LabelledMesh> labelledMeshes = std::move(_report.labelledMeshes);
    std::vector<DrawReport::DrawnText> drawnTexts = std::move(_report.drawnTexts);
    labelledMeshes.clear();
    drawnTexts.clear();
    _report = DrawReport{};
    _report.labelledMeshes = std::move(labelledMeshes);
    _report.drawnTexts = std::move(drawnTexts);
    _items.meshes.clear();
    _items.lines.clear();
    _items.particles.clear();
    _items.overlayParticles.clear();
    _items.labels.clear();
    _items.interface.clear();
    const glm::ivec2 size = _target->Size();
    _damage.Begin(size);

    // 1. Gather what the frame shows.
    const Camera* camera = scene ? Camera::Main(*scene) : nullptr;
    // One walk of the scene serves the world and the interface.
    _activeObjects.clear();
    if (scene) {
        scene->ActiveObjects(_activeObjects);
    }
    const glm::vec4 background = camera ? camera->backgroundColour : kNoCameraBackground;
    Digest view;
    view.Add(size);
    view.Add(background);
    if (scene && camera) {
        _report.hadCamera = true;
        const glm::mat4 cameraView = camera->ViewMatrix();
        _viewProjection = camera->ProjectionMatrix() * cameraView;
        // The camera's right and up axes in world space: the rows of the view's rotation.
        _cameraRight = glm::vec3(cameraView[0][0], cameraView[1][0], cameraView[2][0]);
        _cameraUp = glm::vec3(cameraView[0][1], cameraView[1][1], cameraView[2][1]);
        view.Add(_viewProjection);
        CollectWorld(*camera);
        CollectLabels(*camera);
    }
    if (scene) {
        CollectInterface();
    }

    // 2. Find what changed since the picture that is kept, and paint that.
    const bool partial = _partialRedraw && _target->KeepsItsPicture();
    _damage.Finish(!partial || view.Value() != _lastView);
    _lastView = view.Value();
    _target->BindForDrawing();
    if (_damage.IsWholeScreen()) {
        _paintedShare = 1.0f;
        Paint(std::nullopt, background);
    } else {
        float painted = 0.0f;
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& region : _damage.Regions()) {
            glScissor(static_cast<GLint>(region.min.x), static_cast<GLint>(region.min.y),
                      static_cast<GLsizei>(region.Width()), static_cast<GLsizei>(region.Height()));
            Paint(region, background);
            painted += region.Width() * region.Height();
        }
        glDisable(GL_SCISSOR_TEST);
        _paintedShare = painted / (static_cast<float>(size.x) * static_cast<float>(size.y));
    }
    _target->FinishDrawing();
    _texts->EndFrame();
}

void GlRenderer::CollectWorld(const Camera& camera) {
    const glm::vec2 screenSize(_target->Size());
    // The projection's y scale maps a unit at depth 1 to that fraction of half the screen height.
    const float pixelsAtUnitDepth = camera.ProjectionMatrix()[1][1] * screenSize.y * 0.5f;
    _labels.clear();
    std::size_t translucent = 0;
    std::size_t particles = 0;

    for (SceneObject* object : _activeObjects) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->GetComponentAt(i);
            if (!component->IsActive()) {
                continue;
            }
            if (auto* mesh = ComponentCast<MeshRenderer>(component)) {
                if (!mesh->enabled) {
                    continue;
                }
                const glm::mat4& world = object->GetTransform().LocalToWorldMatrix();
                const glm::mat4 model = AddMesh(
                    world,
                    {mesh->shape, mesh->size, mesh->offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), mesh->colour},
                    pixelsAtUnitDepth, translucent);
                for (const MeshPart& part : mesh->parts) {
                    AddMesh(world, part, pixelsAtUnitDepth, translucent);
                }
                // A label keeps its size on screen, so on a shape shrunk to almost nothing (a
                // body swapped out by a scale tween) it would float alone.
                const glm::vec3 scale = glm::abs(object->GetTransform().LossyScale());
                const bool labelFits = std::min({scale.x, scale.y, scale.z}) >= kSmallestLabelledScale;
                if (!mesh->label.empty() && labelFits) {
                    _labels.push_back({mesh->label, glm::vec3(model * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f)),
                                       mesh->labelGivesWay, _report.labelledMeshes.size()});
                    _report.labelledMeshes.push_back(
                        {object->Name(), mesh->label, mesh->colour, ProjectedBounds(camera, model), {}});
                }
            } else if (auto* line = ComponentCast<LineRenderer>(component)) {
                if (line->enabled && line->PositionCount() >= 2) {
                    // A ribbon's mitred corners reach at most twice its width from the line.
                    const glm::vec3 reach(2.0f * std::abs(line->width) + GlLinePass::kLift);
                    glm::vec3 low(1e30f);
                    glm::vec3 high(-1e30f);
                    for (const glm::vec3& point : line->Positions()) {
                        low = glm::min(low, point);
                        high = glm::max(high, point);
                    }
                    Digest signature;
                    signature.Add(_items.lines.size());
                    signature.Add(line->width);
                    signature.Add(line->colour);
                    signature.Add(line->style);
                    signature.Add(line->sleeperSpacing);
                    signature.Add(line->Positions().size());
                    signature.Bytes(line->Positions().data(), line->Positions().size() * sizeof(glm::vec3));
                    _items.lines.push_back(
                        {line, ScreenBoundsOfBox(low - reach, high + reach, _viewProjection, screenSize)});
                    _damage.Add(signature.Value(), _items.lines.back().bounds);
                    ++_report.lines;
                }
            } else if (auto* effect = ComponentCast<ParticleEffect>(component)) {
                if (effect->IsPlaying()) {
                    // Each particle faces the camera from its position, its corners within its
                    // size of it.
                    auto& list = effect->drawOverInterface ? _items.overlayParticles : _items.particles;
                    Digest signature;
                    signature.Add(effect->drawOverInterface);
                    signature.Add(list.size());
                    glm::vec3 low(1e30f);
                    glm::vec3 high(-1e30f);
                    std::size_t shown = 0;
                    for (const Particle& particle : effect->Particles()) {
                        signature.Add(particle.position);
                        signature.Add(particle.colour);
                        signature.Add(particle.size);
                        if (particle.size > 0.0f && particle.colour.w > 0.0f) {
                            low = glm::min(low, particle.position - particle.size);
                            high = glm::max(high, particle.position + particle.size);
                            ++shown;
                        }
                    }
                    if (shown > 0) {
                        list.push_back({effect, ScreenBoundsOfBox(low, high, _viewProjection, screenSize)});
                        _damage.Add(signature.Value(), list.back().bounds);
                        particles += shown;
                    }
                }
            }
        }
    }
    _report.particles = particles;
}

glm::mat4 GlRenderer::AddMesh(const glm::mat4& world, const MeshPart& part, float pixelsAtUnitDepth,
                              std::size_t& translucent) {
    glm::mat4 placed = world;
    glm::vec3 size = part.size;
    if (part.shape == MeshShape::Shadow || part.shape == MeshShape::Disc) {
        size.y = 1.0f;  // flat, so its height scales nothing
    }
    if (part.shape == MeshShape::Shadow) {
        placed = glm::translate(glm::mat4(1.0f), kShadowShift) * world;  // cast away from the light
    }
    const glm::mat4 model =
        glm::scale(glm::translate(placed, part.offset) * glm::mat4_cast(part.rotation), size);
    const glm::vec2 screenSize(_target->Size());
    const MeshItem& item = _items.meshes.emplace_back(
        MeshItem{part.shape, size, model, part.colour, PixelRadius(model, _viewProjection, pixelsAtUnitDepth),
                 ScreenBounds(_viewProjection * model, screenSize)});
    Digest signature;
    signature.Add(item.shape);
    signature.Add(item.size);
    signature.Add(item.model);
    signature.Add(item.colour);
    // Opaque shapes meet in the depth buffer whatever their order; blended ones show their
    // order where they overlap.
    if (GlMeshPass::IsBlended(item.shape, item.colour)) {
        signature.Add(translucent++);
    }
    _damage.Add(signature.Value(), item.bounds);
    ++_report.meshes;
    return model;
}

void GlRenderer::CollectLabels(const Camera& camera) {
    if (_labels.empty()) {
        return;
    }
    const int pixelSize =
        std::max(10, static_cast<int>(std::lround(_target->Size().y * kLabelHeightFraction)));
    const float shadow = std::max(1.0f, pixelSize / 14.0f);
    _items.labelShadowOffset = glm::vec2(shadow, -shadow);
    // Labels that stay put are placed first, so that those that give way can step round them.
    _placedLabels.clear();
    for (const bool givingWay : {false, true}) {
        for (const PendingLabel& label : _labels) {
            if (label.givesWay == givingWay) {
                PlaceLabel(camera, label, pixelSize);
            }
        }
    }
    // Grouped by text, so that each number's labels go out in one draw for the shadows and one
    // for the faces; labels rarely overlap, so the order among them does not show.
    std::stable_sort(_items.labels.begin(), _items.labels.end(),
                     [](const LabelItem& a, const LabelItem& b) { return a.texture < b.texture; });
}

void GlRenderer::PlaceLabel(const Camera& camera, const PendingLabel& label, int pixelSize) {
    const glm::vec3 screen = camera.WorldToScreenPoint(label.worldPoint);
    if (screen.z <= 0.0f) {
        return;  // behind the camera
    }
    const GlTextCache::Image* image = _texts->Get(label.text, true, pixelSize, TextAlignment::Center);
    if (!image) {
        return;
    }
    Rect rect = AlignedTextRect(Rect{glm::vec2(screen), glm::vec2(screen)}, glm::vec2(image->size),
                                TextAlignment::Center);
    if (label.givesWay) {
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
    _report.labelledMeshes[label.reportIndex].labelRect = rect;
    const Rect shadowRect{rect.min + _items.labelShadowOffset, rect.max + _items.labelShadowOffset};
    _items.labels.push_back(
        {image->texture, rect,
         Grown(Rect{glm::min(rect.min, shadowRect.min), glm::max(rect.max, shadowRect.max)})});
    Digest signature;
    signature.Add(label.text);
    signature.Add(pixelSize);
    signature.Add(rect);
    _damage.Add(signature.Value(), _items.labels.back().bounds);
}

void GlRenderer::CollectInterface() {
    // The active canvases in their drawing order (as Canvas::InDrawOrder gives them), from the
    // objects this frame already gathered.
    _canvases.clear();
    for (SceneObject* object : _activeObjects) {
        object->GetComponents(_canvases);
    }
    std::erase_if(_canvases, [](const Canvas* canvas) { return !canvas->IsActive(); });
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const auto add = [this](const InterfaceItem& item, Digest& signature) {
        // Blended in order: an item's place in it is part of what it looks like.
        signature.Add(_items.interface.size());
        signature.Add(item.rect);
        signature.Add(item.cornerRadius);
        signature.Add(item.colour);
        if (item.clip) {
            signature.Add(*item.clip);
        }
        _damage.Add(signature.Value(), item.bounds);
        _items.interface.push_back(item);
    };
    for (const Canvas* canvas : _canvases) {
        const SpriteSheet* sprites = canvas->GetSceneObject().GetComponent<SpriteSheet>();
        canvas->DrawOrder(_drawOrder);
        for (RectTransform* rectTransform : _drawOrder) {
            const SceneObject& object = rectTransform->GetSceneObject();
            const Image* image = object.GetComponent<Image>();
            const Text* text = object.GetComponent<Text>();
            if (!(image && image->enabled && image->IsActive()) && !(text && text->IsActive())) {
                continue;
            }
            const Rect rect = rectTransform->ScreenRect();
            const std::optional<Rect> clip = RectMask::ClipFor(object);
            if (clip && !clip->Overlaps(rect)) {
                continue;  // scrolled out of its viewport
            }
            const float scale = rectTransform->ScreenScaleFactor() * rectTransform->CanvasScale().y;
            // A button tints everything on it, so one that cannot be pressed looks it: its face,
            // its caption and its price alike.
            const Button* button = object.GetComponentInParent<Button>();
            const glm::vec4 tint = button && button->IsActive() ? button->DisplayColour() : glm::vec4(1.0f);
            if (image && image->enabled && image->IsActive()) {
                const glm::vec4* look =
                    sprites && !image->sprite.empty() ? sprites->Find(image->sprite) : nullptr;
                Digest signature;
                add(InterfaceItem{0, rect, image->cornerRadius * scale,
                                  (look ? image->colour * *look : image->colour) * tint, clip,
                                  Grown(clip ? rect.Intersect(*clip) : rect)},
                    signature);
                ++_report.images;
            }
            if (text && text->IsActive() && !text->text.empty()) {
                int pixelSize = static_cast<int>(std::lround(text->fontSize * scale));
                const GlTextCache::Image* rendered =
                    _texts->Get(text->text, text->bold, pixelSize, text->alignment);
                // A fitted text keeps a little air at its sides rather than touching its box.
                const float room = rect.Width() * (1.0f - 2.0f * kBestFitMargin);
                if (rendered && text->bestFit && rendered->size.x > room && rendered->size.x > 0) {
                    const int smallest = static_cast<int>(std::lround(text->minFontSize * scale));
                    const int fitted = std::max(
                        smallest, static_cast<int>(
                                      std::floor(pixelSize * room / static_cast<float>(rendered->size.x))));
                    if (const GlTextCache::Image* smaller =
                            _texts->Get(text->text, text->bold, fitted, text->alignment)) {
                        rendered = smaller;
                        pixelSize = fitted;
                    }
                }
                if (rendered) {
                    const Rect placed = AlignedTextRect(rect, glm::vec2(rendered->size), text->alignment);
                    // The texture's name may be reused for another text: what it shows goes in.
                    Digest signature;
                    signature.Add(text->text);
                    signature.Add(text->bold);
                    signature.Add(pixelSize);
                    signature.Add(text->alignment);
                    add(InterfaceItem{rendered->texture, placed, 0.0f, text->colour * tint, clip,
                                      Grown(clip ? placed.Intersect(*clip) : placed)},
                        signature);
                    ++_report.texts;
                    if (_recordTexts) {
                        _report.drawnTexts.push_back({object.Name(), text->text, placed, rect});
                    }
                }
            }
        }
    }
}

void GlRenderer::Paint(const std::optional<Rect>& region, glm::vec4 background) {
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
    for (const MeshItem& mesh : _items.meshes) {
        if (ShowsIn(mesh.bounds, region)) {
            _meshes->Add(mesh.shape, mesh.size, mesh.model, mesh.colour, mesh.pixelRadius);
        }
    }
    for (const WorldItem<LineRenderer>& line : _items.lines) {
        if (ShowsIn(line.bounds, region)) {
            _lines->Add(*line.component);
        }
    }
    for (const WorldItem<ParticleEffect>& effect : _items.particles) {
        if (ShowsIn(effect.bounds, region)) {
            _particles->Add(effect.component->Particles());
        }
    }
    _meshes->Draw(_viewProjection, kTowardsLight);
    _lines->Draw(_viewProjection);
    _particles->Draw(_viewProjection, _cameraRight, _cameraUp);
}

void GlRenderer::PaintOverlayParticles(const std::optional<Rect>& region) {
    if (_items.overlayParticles.empty()) {
        return;
    }
    _particles->Begin();
    for (const WorldItem<ParticleEffect>& effect : _items.overlayParticles) {
        if (ShowsIn(effect.bounds, region)) {
            _particles->Add(effect.component->Particles());
        }
    }
    // Over the interface whatever the world's depth there (clears only the region's pixels, as
    // the scissor test holds it to the region).
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    _particles->Draw(_viewProjection, _cameraRight, _cameraUp);
}

void GlRenderer::PaintLabels(const std::optional<Rect>& region) {
    if (_items.labels.empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    const std::vector<LabelItem>& labels = _items.labels;
    for (std::size_t first = 0; first < labels.size();) {
        std::size_t end = first;
        while (end < labels.size() && labels[end].texture == labels[first].texture) {
            ++end;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (ShowsIn(labels[i].bounds, region)) {
                _screen->AddTexture(labels[i].texture,
                                    Rect{labels[i].rect.min + _items.labelShadowOffset,
                                         labels[i].rect.max + _items.labelShadowOffset},
                                    glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
            }
        }
        for (std::size_t i = first; i < end; ++i) {
            if (ShowsIn(labels[i].bounds, region)) {
                _screen->AddTexture(labels[i].texture, labels[i].rect, glm::vec4(1.0f));
            }
        }
        first = end;
    }
    _screen->Finish();
}

void GlRenderer::PaintInterface(const std::optional<Rect>& region) {
    if (_items.interface.empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    for (const InterfaceItem& item : _items.interface) {
        if (!ShowsIn(item.bounds, region)) {
            continue;
        }
        if (item.texture == 0) {
            _screen->AddRoundedRect(item.rect, item.cornerRadius, item.colour, item.clip);
        } else {
            _screen->AddTexture(item.texture, item.rect, item.colour, item.clip);
        }
    }
    _screen->Finish();
}

}  // namespace Tollmere::Platform
