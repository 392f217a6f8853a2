#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Content {

// Where an interface object sits in its parent, in canvas units (portrait 1080 x 1920, y up):
// an anchor point of the parent, the object's pivot, the offset from the anchor and the size.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

namespace Palette {
inline constexpr glm::vec4 kPanel{0.11f, 0.14f, 0.22f, 0.92f};
inline constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.06f, 0.6f};
inline constexpr glm::vec4 kPill{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr glm::vec4 kGo{0.24f, 0.72f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCalm{0.23f, 0.5f, 0.86f, 1.0f};
inline constexpr glm::vec4 kWarn{0.9f, 0.42f, 0.24f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr glm::vec4 kHeart{0.93f, 0.27f, 0.35f, 1.0f};
inline constexpr glm::vec4 kSpent{0.3f, 0.32f, 0.38f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kSolidPanel{0.11f, 0.14f, 0.22f, 1.0f};
}  // namespace Palette

// The game's name as the interface shows it.
inline constexpr const char* kGameTitle = "TOLLMERE";

// Anchor points in the parent's rectangle.
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};

// The canvas every scene's interface hangs from, filling the screen.
Platform::SceneObject& MakeCanvas(Platform::Scene& scene, std::string name);

// A laid-out interface object with nothing drawn.
Platform::SceneObject& MakeRect(Platform::Scene& scene, std::string name, Platform::SceneObject& parent,
                                const Place& place);
// A layout object that fills its parent.
Platform::SceneObject& MakeFill(Platform::Scene& scene, std::string name, Platform::SceneObject& parent);

// A rounded rectangle of colour.
Platform::Image& MakeBox(Platform::Scene& scene, std::string name, Platform::SceneObject& parent,
                         const Place& place, glm::vec4 colour, float cornerRadius);

// White bold text, centred in its rectangle.
Platform::Text& MakeLabel(Platform::Scene& scene, std::string name, Platform::SceneObject& parent,
                          const Place& place, std::string text, float fontSize);

// A big rounded button with a white bold caption filling it, and its click bound to `onClick`.
Platform::Button& MakeButton(Platform::Scene& scene, std::string name, Platform::SceneObject& parent,
                             const Place& place, std::string caption, glm::vec4 colour,
                             std::function<void()> onClick);

// A click listener that runs `operation` on `target` while the target lives.
template <class T>
std::function<void()> CallOn(Platform::Ref<T> target, void (T::*operation)()) {
    return [target, operation] {
        if (T* live = target.Get()) {
            (live->*operation)();
        }
    };
}

// A full-screen panel: a dim backdrop that also keeps presses from the board beneath it.
Platform::SceneObject& MakeModalPanel(Platform::Scene& scene, std::string name,
                                      Platform::SceneObject& parent);

}  // namespace Tollmere::Content
