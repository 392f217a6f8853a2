#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "Platform/Render/MeshRenderer.h"
#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

class Camera;
class Canvas;
class LineRenderer;
class ParticleEffect;
class RectTransform;
class Scene;
class SceneObject;
class Text;

// The bounds of a thing that touches no pixel (a label or text not placed).
inline constexpr Rect kNoPixels{glm::vec2(1e30f), glm::vec2(-1e30f)};

// Grown by a pixel on every side: a shape's edge pixels may reach just past its exact outline.
inline Rect GrownByAPixel(const Rect& rect) {
    return Rect{rect.min - glm::vec2(1.0f), rect.max + glm::vec2(1.0f)};
}

// A drawn thing's digest covers everything that decides its pixels, its place in the drawing
// order included where that order shows; `bounds` holds every pixel it can touch (a pixel of
// margin for edges that blend past the outline). Two frames in which a thing has the same
// digest draw it the same, in the same pixels.
struct DrawnThing {
    std::uint64_t digest = 0;
    Rect bounds;
};

// One shape of a mesh renderer, placed by `model` (a unit shape scaled by `size` in it).
struct DrawnMesh : DrawnThing {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    // About how many pixels the shape's largest half-extent covers, for its level of detail.
    float pixelRadius = 0.0f;
};

struct DrawnLine : DrawnThing {
    const LineRenderer* component = nullptr;
};

// A playing effect with at least one particle that shows.
struct DrawnParticles : DrawnThing {
    const ParticleEffect* component = nullptr;
    std::size_t shown = 0;
};

// A mesh's label, drawn on top of its first shape. Where it lands on the screen depends on the
// size of its glyphs, which only the painter knows: it sets `texture`, `rect` and `bounds` when
// it places the label (until then it touches no pixels). A label that gives way steps round the
// others, so its digest takes in the digests of those placed before it.
struct DrawnLabel : DrawnThing {
    const SceneObject* object = nullptr;
    const MeshRenderer* mesh = nullptr;  // its text and whether it gives way
    glm::mat4 model{1.0f};               // of the first shape
    glm::vec3 screenPoint{0.0f};         // its anchor; behind the camera when z <= 0
    unsigned texture = 0;                // set by the painter
    Rect rect;                           // set by the painter
};

// An interface image or text, in drawing order. A text's glyphs are laid out in its box by the
// painter, which sets `texture`, `rect` (the glyphs' box) and `bounds`; a text it cannot render
// keeps texture 0, touches no pixels and is not drawn.
struct DrawnInterface : DrawnThing {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect box;                   // the interface object's rectangle
    Rect rect;                  // where it is painted: the box for an image
    float cornerRadius = 0.0f;  // pixels
    glm::vec4 colour{1.0f};     // tinted as drawn
    std::optional<Rect> clip;
    // A text only.
    const SceneObject* object = nullptr;
    const Text* text = nullptr;
    int pixelSize = 0;
    int smallestPixelSize = 0;  // a best-fit text shrinks no further
    unsigned texture = 0;
};

// Everything a frame of a scene puts on the screen, gathered by one walk of the scene: the
// camera's view, every shown mesh shape, line, burst of particles and mesh label, and every
// shown interface image and text, each with its digest. The renderer paints from it and compares
// its digests with the last frame's to find what to paint again; the window compares its
// Fingerprint with the one on the screen to skip a frame that would look the same. A new kind
// of drawn thing is gathered here, with its digest, and the painter draws it.
//
// Built again each frame: the lists are emptied, not freed, so a frame like the last makes no
// heap allocation. The pointers are to the scene's components, good until the scene next runs.
class DrawList {
public:
    // Shown where no camera is: a neutral dark blue rather than black, so an empty frame reads
    // as "nothing to draw" rather than "broken".
    static constexpr glm::vec4 kNoCameraBackground{0.12f, 0.14f, 0.2f, 1.0f};

    // Gathers a frame of `scene` (null: only the background) on a screen of `screenSize` pixels.
    void Build(const Scene* scene, glm::ivec2 screenSize);

    glm::ivec2 ScreenSize() const { return _screenSize; }
    // The main camera; null without one, and then no world, labels or particles are gathered.
    const Camera* GetCamera() const { return _camera; }
    glm::vec4 Background() const { return _background; }
    const glm::mat4& ViewProjection() const { return _viewProjection; }
    // The camera's right and up axes in world space.
    glm::vec3 CameraRight() const { return _cameraRight; }
    glm::vec3 CameraUp() const { return _cameraUp; }
    // A digest of the screen size, the background and the camera's view: when it changes,
    // every pixel may have.
    std::uint64_t ViewDigest() const { return _viewDigest; }
    // A digest of the whole frame: the view and every drawn thing's digest, in order. Two frames
    // with the same fingerprint look the same.
    std::uint64_t Fingerprint() const { return _fingerprint; }

    const std::vector<DrawnMesh>& Meshes() const { return _meshes; }
    const std::vector<DrawnLine>& Lines() const { return _lines; }
    const std::vector<DrawnParticles>& Particles() const { return _particles; }
    // Effects drawn over the interface, last of all.
    const std::vector<DrawnParticles>& OverlayParticles() const { return _overlayParticles; }
    const std::vector<DrawnLabel>& Labels() const { return _labels; }
    std::vector<DrawnLabel>& Labels() { return _labels; }
    const std::vector<DrawnInterface>& Interface() const { return _interface; }
    std::vector<DrawnInterface>& Interface() { return _interface; }

    // Calls `visit` with every drawn thing of the frame, of every kind.
    template <class Visit>
    void ForEachThing(Visit&& visit) const {
        for (const DrawnThing& thing : _meshes)
            visit(thing);
        for (const DrawnThing& thing : _lines)
            visit(thing);
        for (const DrawnThing& thing : _particles)
            visit(thing);
        for (const DrawnThing& thing : _overlayParticles)
            visit(thing);
        for (const DrawnThing& thing : _labels)
            visit(thing);
        for (const DrawnThing& thing : _interface)
            visit(thing);
    }

private:
    void GatherWorld();
    void AddMesh(const glm::mat4& world, const MeshPart& part, std::size_t& translucent);
    void AddLabel(const SceneObject& object, const MeshRenderer& mesh, const glm::mat4& model);
    void ChainLabelDigests();
    void GatherInterface();
    void AddInterface(DrawnInterface& item);

    glm::ivec2 _screenSize{0};
    const Camera* _camera = nullptr;
    glm::vec4 _background = kNoCameraBackground;
    glm::mat4 _viewProjection{1.0f};
    glm::vec3 _cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 _cameraUp{0.0f, 1.0f, 0.0f};
    float _pixelsAtUnitDepth = 0.0f;
    std::uint64_t _viewDigest = 0;
    std::uint64_t _fingerprint = 0;

    std::vector<DrawnMesh> _meshes;
    std::vector<DrawnLine> _lines;
    std::vector<DrawnParticles> _particles;
    std::vector<DrawnParticles> _overlayParticles;
    std::vector<DrawnLabel> _labels;
    std::vector<DrawnInterface> _interface;
    // Kept from frame to frame so that they keep their room.
    std::vector<SceneObject*> _activeObjects;
    std::vector<Canvas*> _canvases;
    std::vector<RectTransform*> _drawOrder;
};

}  // namespace Tollmere::Platform
