#include "Platform/Render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Digest.h"
#include "Platform/Render/LineRenderer.h"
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

// A shadow falls this far from under what casts it, away from the light, along the board.
constexpr glm::vec3 kShadowShift{-0.35f * 0.2f, 0.0f, 0.5f * 0.2f};
// Below this scale on any axis a mesh's label is left out.
constexpr float kSmallestLabelledScale = 0.2f;

constexpr Rect kWholeScreen{glm::vec2(-1e30f), glm::vec2(1e30f)};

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
    return GrownByAPixel(bounds);
}

// The same for a box in the world, from corner `low` to corner `high`.
Rect ScreenBoundsOfBox(glm::vec3 low, glm::vec3 high, const glm::mat4& viewProjection, glm::vec2 screenSize) {
    const glm::mat4 box = glm::scale(glm::translate(glm::mat4(1.0f), (low + high) * 0.5f), high - low);
    return ScreenBounds(viewProjection * box, screenSize);
}

std::uint64_t Mixed(std::uint64_t first, std::uint64_t second) {
    Digest digest;
    digest.Add(first);
    digest.Add(second);
    return digest.Value();
}

}  // namespace

void DrawList::Build(const Scene* scene, glm::ivec2 screenSize) {
    _screenSize = screenSize;
    _meshes.clear();
    _lines.clear();
    _particles.clear();
    _overlayParticles.clear();
    _labels.clear();
    _interface.clear();
    _activeObjects.clear();
    // One walk of the scene serves the world and the interface.
    if (scene) {
        scene->ActiveObjects(_activeObjects);
    }
    _camera = Camera::Main(_activeObjects);
    _background = _camera ? _camera->backgroundColour : kNoCameraBackground;
    _viewProjection = glm::mat4(1.0f);
    _cameraRight = glm::vec3(1.0f, 0.0f, 0.0f);
    _cameraUp = glm::vec3(0.0f, 1.0f, 0.0f);
    Digest view;
    view.Add(screenSize);
    view.Add(_background);
    if (_camera) {
        const glm::mat4 cameraView = _camera->ViewMatrix();
        const glm::mat4 projection = _camera->ProjectionMatrix();
        _viewProjection = projection * cameraView;
        // The camera's right and up axes in world space: the rows of the view's rotation.
        _cameraRight = glm::vec3(cameraView[0][0], cameraView[1][0], cameraView[2][0]);
        _cameraUp = glm::vec3(cameraView[0][1], cameraView[1][1], cameraView[2][1]);
        // The projection's y scale maps a unit at depth 1 to that fraction of half the screen
        // height.
        _pixelsAtUnitDepth = projection[1][1] * static_cast<float>(screenSize.y) * 0.5f;
        view.Add(_viewProjection);
        GatherWorld();
    }
    if (scene) {
        // Nothing moves while a frame is gathered: each interface object is laid out once for it.
        const RectTransform::FixedLayout fixedLayout(scene->Context());
        GatherInterface();
    }
    _viewDigest = view.Value();

    Digest frame;
    frame.Add(_viewDigest);
    ForEachThing([&frame](const DrawnThing& thing) { frame.Add(thing.digest); });
    _fingerprint = frame.Value();
}

void DrawList::GatherWorld() {
    const glm::vec2 screenSize(_screenSize);
    std::size_t translucent = 0;
    for (SceneObject* object : _activeObjects) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const Component* component = object->GetComponentAt(i);
            if (!component->IsActive()) {
                continue;
            }
            if (const auto* mesh = ComponentCast<MeshRenderer>(component)) {
                if (!mesh->enabled) {
                    continue;
                }
                const glm::mat4& world = object->GetTransform().LocalToWorldMatrix();
                AddMesh(
                    world,
                    {mesh->shape, mesh->size, mesh->offset, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), mesh->colour},
                    translucent);
                const glm::mat4 model = _meshes.back().model;
                for (const MeshPart& part : mesh->parts) {
                    AddMesh(world, part, translucent);
                }
                // A label keeps its size on screen, so on a shape shrunk to almost nothing (a
                // body swapped out by a scale tween) it would float alone.
                const glm::vec3 scale = glm::abs(object->GetTransform().LossyScale());
                const bool labelFits = std::min({scale.x, scale.y, scale.z}) >= kSmallestLabelledScale;
                if (!mesh->label.empty() && labelFits) {
                    AddLabel(*object, *mesh, model);
                }
            } else if (const auto* line = ComponentCast<LineRenderer>(component)) {
                if (line->enabled && line->PositionCount() >= 2) {
                    // A ribbon's mitred corners reach at most twice its width from the line.
                    const glm::vec3 reach(2.0f * std::abs(line->width) + LineRenderer::kLift);
                    glm::vec3 low(1e30f);
                    glm::vec3 high(-1e30f);
                    for (const glm::vec3& point : line->Positions()) {
                        low = glm::min(low, point);
                        high = glm::max(high, point);
                    }
                    Digest digest;
                    digest.Add(_lines.size());
                    digest.Add(line->width);
                    digest.Add(line->colour);
                    digest.Add(line->style);
                    digest.Add(line->sleeperSpacing);
                    digest.Add(line->Positions().size());
                    digest.Bytes(line->Positions().data(), line->Positions().size() * sizeof(glm::vec3));
                    DrawnLine& drawn = _lines.emplace_back();
                    drawn.component = line;
                    drawn.digest = digest.Value();
                    drawn.bounds = ScreenBoundsOfBox(low - reach, high + reach, _viewProjection, screenSize);
                }
            } else if (const auto* effect = ComponentCast<ParticleEffect>(component)) {
                if (effect->IsPlaying()) {
                    // Each particle faces the camera from its position, its corners within its
                    // size of it.
                    std::vector<DrawnParticles>& list =
                        effect->drawOverInterface ? _overlayParticles : _particles;
                    Digest digest;
                    digest.Add(effect->drawOverInterface);
                    digest.Add(list.size());
                    glm::vec3 low(1e30f);
                    glm::vec3 high(-1e30f);
                    std::size_t shown = 0;
                    for (const Particle& particle : effect->Particles()) {
                        digest.Add(particle.position);
                        digest.Add(particle.colour);
                        digest.Add(particle.size);
                        if (particle.size > 0.0f && particle.colour.w > 0.0f) {
                            low = glm::min(low, particle.position - particle.size);
                            high = glm::max(high, particle.position + particle.size);
                            ++shown;
                        }
                    }
                    if (shown > 0) {
                        DrawnParticles& drawn = list.emplace_back();
                        drawn.component = effect;
                        drawn.shown = shown;
                        drawn.digest = digest.Value();
                        drawn.bounds = ScreenBoundsOfBox(low, high, _viewProjection, screenSize);
                    }
                }
            }
        }
    }
    ChainLabelDigests();
}

void DrawList::AddMesh(const glm::mat4& world, const MeshPart& part, std::size_t& translucent) {
    glm::mat4 placed = world;
    glm::vec3 size = part.size;
    if (part.shape == MeshShape::Shadow || part.shape == MeshShape::Disc) {
        size.y = 1.0f;  // flat, so its height scales nothing
    }
    if (part.shape == MeshShape::Shadow) {
        placed = glm::translate(glm::mat4(1.0f), kShadowShift) * world;  // cast away from the light
    }
    DrawnMesh& mesh = _meshes.emplace_back();
    mesh.shape = part.shape;
    mesh.size = size;
    mesh.model = glm::scale(glm::translate(placed, part.offset) * glm::mat4_cast(part.rotation), size);
    mesh.colour = part.colour;
    mesh.pixelRadius = PixelRadius(mesh.model, _viewProjection, _pixelsAtUnitDepth);
    mesh.bounds = ScreenBounds(_viewProjection * mesh.model, glm::vec2(_screenSize));
    Digest digest;
    digest.Add(mesh.shape);
    digest.Add(mesh.size);
    digest.Add(mesh.model);
    digest.Add(mesh.colour);
    // Opaque shapes meet in the depth buffer whatever their order; blended ones show their
    // order where they overlap.
    if (IsBlended(mesh.shape, mesh.colour)) {
        digest.Add(translucent++);
    }
    mesh.digest = digest.Value();
}

void DrawList::AddLabel(const SceneObject& object, const MeshRenderer& mesh, const glm::mat4& model) {
    DrawnLabel& label = _labels.emplace_back();
    label.object = &object;
    label.mesh = &mesh;
    label.model = model;
    label.screenPoint = _camera->WorldToScreenPoint(glm::vec3(model * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f)));
    label.bounds = kNoPixels;
    Digest digest;
    digest.Add(mesh.label);
    digest.Add(mesh.labelGivesWay);
    digest.Add(label.screenPoint);
    label.digest = digest.Value();
}

// A label that gives way steps clear of every label that does not and of those that gave way
// before it, so where it lands depends on theirs: its digest takes in their digests.
void DrawList::ChainLabelDigests() {
    Digest before;
    for (const DrawnLabel& label : _labels) {
        if (!label.mesh->labelGivesWay) {
            before.Add(label.digest);
        }
    }
    for (DrawnLabel& label : _labels) {
        if (label.mesh->labelGivesWay) {
            const std::uint64_t own = label.digest;
            label.digest = Mixed(own, before.Value());
            before.Add(own);
        }
    }
}

void DrawList::GatherInterface() {
    // The active canvases in their drawing order (as Canvas::InDrawOrder gives them), from the
    // objects this frame already gathered.
    _canvases.clear();
    for (SceneObject* object : _activeObjects) {
        object->GetComponents(_canvases);
    }
    std::erase_if(_canvases, [](const Canvas* canvas) { return !canvas->IsActive(); });
    // Sorted stably by hand: a screen has a few canvases, and std::stable_sort takes its buffer
    // from the heap every frame.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->sortOrder > _canvases[j]->sortOrder; --j) {
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
    for (const Canvas* canvas : _canvases) {
        const SpriteSheet* sprites = canvas->GetSceneObject().GetComponent<SpriteSheet>();
        canvas->DrawOrder(_drawOrder);
        for (const RectTransform* rectTransform : _drawOrder) {
            const SceneObject& object = rectTransform->GetSceneObject();
            const Image* image = object.GetComponent<Image>();
            const Text* text = object.GetComponent<Text>();
            const bool drawsImage = image && image->enabled && image->IsActive();
            const bool drawsText = text && text->IsActive() && !text->text.empty();
            if (!drawsImage && !drawsText) {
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
            if (drawsImage) {
                const glm::vec4* look =
                    sprites && !image->sprite.empty() ? sprites->Find(image->sprite) : nullptr;
                DrawnInterface& item = _interface.emplace_back();
                item.kind = DrawnInterface::Kind::Image;
                item.box = rect;
                item.rect = rect;
                item.cornerRadius = image->cornerRadius * scale;
                item.colour = (look ? image->colour * *look : image->colour) * tint;
                item.clip = clip;
                item.bounds = GrownByAPixel(clip ? rect.Intersect(*clip) : rect);
                AddInterface(item);
            }
            if (drawsText) {
                DrawnInterface& item = _interface.emplace_back();
                item.kind = DrawnInterface::Kind::Text;
                item.box = rect;
                item.rect = kNoPixels;
                item.colour = text->colour * tint;
                item.clip = clip;
                item.object = &object;
                item.text = text;
                item.pixelSize = static_cast<int>(std::lround(text->fontSize * scale));
                item.smallestPixelSize = static_cast<int>(std::lround(text->minFontSize * scale));
                item.bounds = kNoPixels;
                AddInterface(item);
            }
        }
    }
}

// An interface item's digest, once its look is filled in. A text's glyphs are laid out in its
// box, so the box and what shapes the glyphs decide where they land.
void DrawList::AddInterface(DrawnInterface& item) {
    Digest digest;
    // Blended in order: an item's place in it is part of what it looks like.
    digest.Add(_interface.size());
    digest.Add(item.kind);
    digest.Add(item.box);
    digest.Add(item.cornerRadius);
    digest.Add(item.colour);
    if (item.clip) {
        digest.Add(*item.clip);
    }
    if (item.text) {
        digest.Add(item.text->text);
        digest.Add(item.text->bold);
        digest.Add(item.text->alignment);
        digest.Add(item.pixelSize);
        digest.Add(item.text->bestFit);
        if (item.text->bestFit) {
            digest.Add(item.smallestPixelSize);
        }
    }
    item.digest = digest.Value();
}

}  // namespace Tollmere::Platform
