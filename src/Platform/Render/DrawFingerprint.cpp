/*
 * Folds what a scene shows into one 64-bit value: screen size first, then the world as the main
 * camera sees it, then the interface. The digest depends on the order of its input, so the same
 * things visited in another order give another value. Things that are switched off or clipped away
 * are skipped before anything of theirs is added, so changes to them leave the value alone.
 */
#include "Platform/Render/DrawFingerprint.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Digest.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Platform {

namespace {

void AddWorld(const Scene& scene, Digest& digest) {
    const Camera* camera = Camera::Main(scene);
    if (!camera) {
        // Without a main camera no world object is added, so their changes do not count; the
        // interface is still added by the caller.
        digest.Add(0);
        return;
    }
    // The matrices carry the camera's pose, field of view, aspect and clip planes, so moving the
    // camera changes the digest even when no object moves.
    digest.Add(camera->ViewMatrix());
    digest.Add(camera->ProjectionMatrix());
    digest.Add(camera->backgroundColour);
    for (SceneObject* object : scene.ActiveObjects()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const Component* component = object->GetComponentAt(i);
            if (!component->IsActive()) {
                continue;
            }
            if (const auto* mesh = ComponentCast<MeshRenderer>(component)) {
                if (!mesh->enabled) {
                    continue;
                }
                digest.Add(mesh->shape);
                digest.Add(mesh->size);
                digest.Add(mesh->offset);
                digest.Add(mesh->colour);
                digest.Add(mesh->label);
                // The world matrix also takes in the parents' transforms, so moving a parent
                // counts as moving the mesh.
                digest.Add(object->GetTransform().LocalToWorldMatrix());
            } else if (const auto* line = ComponentCast<LineRenderer>(component)) {
                if (!line->enabled) {
                    continue;
                }
                digest.Add(line->width);
                digest.Add(line->colour);
                // The count goes in ahead of the points to mark where this line's list ends and
                // the next values begin.
                digest.Add(line->Positions().size());
                for (const glm::vec3& point : line->Positions()) {
                    digest.Add(point);
                }
            } else if (const auto* effect = ComponentCast<ParticleEffect>(component)) {
                if (!effect->IsPlaying()) {
                    continue;
                }
                for (const Particle& particle : effect->Particles()) {
                    digest.Add(particle.position);
                    digest.Add(particle.colour);
                    digest.Add(particle.size);
                }
            }
        }
    }
}

void AddInterface(const Scene& scene, Digest& digest) {
    // Canvases and their rects are visited in drawing order, so swapping two overlapping items
    // changes the digest although neither item changed itself.
    for (const Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (const RectTransform* rect : canvas->DrawOrder()) {
            const SceneObject& object = rect->GetSceneObject();
            const Image* image = object.GetComponent<Image>();
            const Text* text = object.GetComponent<Text>();
            const bool drawsImage = image && image->enabled && image->IsActive();
            // Empty text puts nothing on the screen, so its colour or size may change without a
            // redraw.
            const bool drawsText = text && text->IsActive() && !text->text.empty();
            if (!drawsImage && !drawsText) {
                continue;
            }
            const Rect area = rect->ScreenRect();
            const std::optional<Rect> clip = RectMask::ClipFor(object);
            // An item wholly outside its mask is left out, so one that scrolls while out of view
            // does not change the digest.
            if (clip && !clip->Overlaps(area)) {
                continue;
            }
            digest.Add(area);
            if (clip) {
                digest.Add(*clip);
            }
            // Corner radius and font size are added below as stored, before scaling, so the scale
            // has to go in beside them: the same font size under another canvas scale looks
            // different.
            digest.Add(rect->CanvasScale());
            if (drawsImage) {
                digest.Add(image->colour);
                digest.Add(image->cornerRadius);
                digest.Add(image->sprite);
            }
            if (drawsText) {
                // Strings go in as their length followed by their characters, so neighbouring
                // texts cannot run together: "ab" then "c" differs from "a" then "bc".
                digest.Add(text->text);
                digest.Add(text->bold);
                digest.Add(text->fontSize);
                digest.Add(text->colour);
                digest.Add(text->alignment);
                digest.Add(text->bestFit);
            }
        }
    }
}

}  // namespace

std::uint64_t DrawFingerprint(const Scene& scene) {
    // Each call starts from the same initial state and keeps nothing between calls, so values from
    // different frames can be compared directly.
    Digest digest;
    digest.Add(scene.Context().ScreenWidth());
    digest.Add(scene.Context().ScreenHeight());
    AddWorld(scene, digest);
    AddInterface(scene, digest);
    return digest.Value();
}

}  // namespace Tollmere::Platform
