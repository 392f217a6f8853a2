#pragma once

#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/SceneObject.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Input/PointerState.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {

// A running engine with one canvas (and its event system) on a 1080x1920 screen, so canvas
// units are screen pixels unless a test changes the screen. Pointer helpers feed the event
// system one frame's sample at a time.
class InterfaceFixture : public EngineFixture {
protected:
    InterfaceFixture() {
        GetEngine().SetScreenSize(1080, 1920);
        Build([&](Platform::Scene& scene) {
            Platform::SceneObject& root = scene.CreateObject("Canvas");
            canvas = &root.AddComponent<Platform::Canvas>();
            root.AddComponent<Platform::RectTransform>();
            events = &scene.CreateObject("EventSystem").AddComponent<Platform::EventSystem>();
        });
    }

    // An interface object with a rectangle from `bottomLeft` of `size`, pinned to the parent's
    // bottom-left corner, so its canvas rectangle is easy to read off.
    Platform::SceneObject& AddBox(const std::string& name, glm::vec2 bottomLeft, glm::vec2 size,
                                  Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject& object =
            GetScene().CreateObject(name, parent ? parent : &canvas->GetSceneObject());
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = bottomLeft;
        rect.sizeDelta = size;
        return object;
    }

    bool Press(glm::vec2 position) { return Feed(position, true, false); }
    void MoveTo(glm::vec2 position) { Feed(position, false, false); }
    void Release(glm::vec2 position) { Feed(position, false, true); }
    void Tap(glm::vec2 position) {
        Press(position);
        Release(position);
    }

    Platform::Canvas* canvas = nullptr;
    Platform::EventSystem* events = nullptr;

private:
    bool Feed(glm::vec2 position, bool pressed, bool released) {
        Platform::PointerState state;
        state.held = !released;
        state.pressedThisFrame = pressed;
        state.releasedThisFrame = released;
        state.delta = position - _last;
        state.position = position;
        _last = position;
        return events->Process(state);
    }

    glm::vec2 _last{0.0f};
};

}  // namespace Tollmere::Testing
