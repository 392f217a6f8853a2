#include "Platform/Render/GL/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Scene.h"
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
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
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
    return renderer;
}

glm::ivec2 GlRenderer::TargetSize() const {
    return _target->Size();
}

std::vector<std::uint8_t> GlRenderer::ReadPixelsRgb() const {
    return _target->ReadPixelsRgb();
}

bool GlRenderer::SetTarget(glm::ivec2 size, bool offscreen, int samples) {
    return _target->Configure(size, offscreen,
                              samples == kRecommendedSamples ? RecommendedSamples() : samples);
}

void GlRenderer::WaitUntilDrawn() {
    glFinish();
}

void GlRenderer::Draw(const Scene* scene) {
    _report = DrawReport{};
    _target->BindForDrawing();
    const Camera* camera = scene ? Camera::Main() : nullptr;
    const glm::vec4 background = camera ? camera->backgroundColour : kNoCameraBackground;
    glDepthMask(GL_TRUE);
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (scene && camera) {
        _report.hadCamera = true;
        DrawWorld(*scene, *camera);
        DrawLabels(*camera);
    }
    if (scene) {
        DrawInterface(*scene);
    }
    _target->FinishDrawing();
    _texts->EndFrame();
}

void GlRenderer::DrawWorld(const Scene& scene, const Camera& camera) {
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    // The projection's y scale maps a unit at depth 1 to that fraction of half the screen height.
    const float pixelsAtUnitDepth = projection[1][1] * static_cast<float>(_target->Size().y) * 0.5f;
    _meshes->Begin();
    _lines->Begin();
    _particles->Begin();
    _labels.clear();

    for (SceneObject* object : scene.ActiveObjects()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->GetComponentAt(i);
            if (!component->IsActive()) {
                continue;
            }
            if (auto* mesh = ComponentCast<MeshRenderer>(component)) {
                if (!mesh->enabled) {
                    continue;
                }
                const glm::mat4 model = glm::scale(
                    glm::translate(object->GetTransform().LocalToWorldMatrix(), mesh->offset), mesh->size);
                _meshes->Add(mesh->shape, mesh->size, model, mesh->colour,
                             PixelRadius(model, viewProjection, pixelsAtUnitDepth));
                ++_report.meshes;
                // A label keeps its size on screen, so on a shape shrunk to almost nothing (a
                // body swapped out by a scale tween) it would float alone.
                const glm::vec3 scale = glm::abs(object->GetTransform().LossyScale());
                const bool labelFits = std::min({scale.x, scale.y, scale.z}) >= kSmallestLabelledScale;
                if (!mesh->label.empty() && labelFits) {
                    _labels.push_back({mesh->label, glm::vec3(model * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f))});
                    _report.labelledMeshes.push_back(
                        {object->Name(), mesh->label, mesh->colour, ProjectedBounds(camera, model)});
                }
            } else if (auto* line = ComponentCast<LineRenderer>(component)) {
                if (line->enabled && line->PositionCount() >= 2) {
                    _lines->Add(line->Positions(), line->width, line->colour);
                    ++_report.lines;
                }
            } else if (auto* effect = ComponentCast<ParticleEffect>(component)) {
                if (effect->IsPlaying()) {
                    _particles->Add(effect->Particles());
                }
            }
        }
    }
    _report.particles = _particles->ParticleCount();

    _meshes->Draw(viewProjection, kTowardsLight);
    _lines->Draw(viewProjection);
    // The camera's right and up axes in world space: the rows of the view's rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    _particles->Draw(viewProjection, right, up);
}

void GlRenderer::DrawLabels(const Camera& camera) {
    if (_labels.empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    const int pixelSize =
        std::max(10, static_cast<int>(std::lround(_target->Size().y * kLabelHeightFraction)));
    const glm::vec2 shadowOffset(std::max(1.0f, pixelSize / 14.0f), -std::max(1.0f, pixelSize / 14.0f));
    // Grouped by text, so that each number's labels go out in one draw for the shadows and one
    // for the faces; labels rarely overlap, so the order among them does not show.
    struct Placed {
        const GlTextCache::Image* image;
        Rect rect;
    };
    std::vector<Placed> placed;
    placed.reserve(_labels.size());
    for (const PendingLabel& label : _labels) {
        const glm::vec3 screen = camera.WorldToScreenPoint(label.worldPoint);
        if (screen.z <= 0.0f) {
            continue;  // behind the camera
        }
        if (const GlTextCache::Image* image =
                _texts->Get(label.text, true, pixelSize, TextAlignment::Center)) {
            placed.push_back({image, AlignedTextRect(Rect{glm::vec2(screen), glm::vec2(screen)},
                                                     glm::vec2(image->size), TextAlignment::Center)});
        }
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.image->texture < b.image->texture; });
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first;
        while (end < placed.size() && placed[end].image == placed[first].image) {
            ++end;
        }
        for (std::size_t i = first; i < end; ++i) {
            _screen->AddTexture(placed[i].image->texture,
                                Rect{placed[i].rect.min + shadowOffset, placed[i].rect.max + shadowOffset},
                                glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
        }
        for (std::size_t i = first; i < end; ++i) {
            _screen->AddTexture(placed[i].image->texture, placed[i].rect, glm::vec4(1.0f));
        }
        first = end;
    }
    _screen->Finish();
}

void GlRenderer::DrawInterface(const Scene& scene) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
    if (canvases.empty()) {
        return;
    }
    _screen->Begin(_target->Size());
    for (const Canvas* canvas : canvases) {
        const SpriteSheet* sprites = canvas->GetSceneObject().GetComponent<SpriteSheet>();
        for (RectTransform* rectTransform : canvas->DrawOrder()) {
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
            if (image && image->enabled && image->IsActive()) {
                const glm::vec4* look =
                    sprites && !image->sprite.empty() ? sprites->Find(image->sprite) : nullptr;
                _screen->AddRoundedRect(rect, image->cornerRadius * scale,
                                        look ? image->colour * *look : image->colour, clip);
                ++_report.images;
            }
            if (text && text->IsActive() && !text->text.empty()) {
                const int pixelSize = static_cast<int>(std::lround(text->fontSize * scale));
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
                    }
                }
                if (rendered) {
                    const Rect placed = AlignedTextRect(rect, glm::vec2(rendered->size), text->alignment);
                    _screen->AddTexture(rendered->texture, placed, text->colour, clip);
                    ++_report.texts;
                    if (_recordTexts) {
                        _report.drawnTexts.push_back({object.Name(), text->text, placed, rect});
                    }
                }
            }
        }
    }
    _screen->Finish();
}

}  // namespace Tollmere::Platform
