#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Input/PointerState.h"
#include "Platform/UI/PointerEventHandler.h"

namespace Tollmere::Platform {

// Turns the sampled pointer into interface pointer events. There is one per scene that has an
// interface (its builder adds it): while it is active it is the pointer input's interface
// handler, so the pointer reaches the interface before the board in step 1 of every frame; a
// second one in the same scene would take the handler over, and deactivating either removes it.
//
// A gesture runs from a press to its release. On the press the topmost interface object under
// the pointer is hit (see InterfaceHitTest) and the press is taken from the board; a press on
// no interface object is left to the board and the gesture sends nothing. Each kind of event
// goes to the nearest handler at or above the hit object that takes it:
// - down on the press, up on the release, to the press handler;
// - begin drag once the pointer has moved dragThreshold pixels from the press point, then a drag
//   every frame it moves, then end drag on the release, to the drag handler. When that is
//   another object than the press handler's (a button on a scroll view's panel), the press
//   handler gets its up at once and no click;
// - click on the release, to the press handler, when the release is over an object whose click
//   handler is that same one.
// Handlers that went inactive during the gesture get nothing more.
class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;  // screen pixels

    // One frame's pointer sample; true when the interface took this frame's press.
    bool Process(const PointerState& pointer);

    bool HasGesture() const { return _gesture.active; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Gesture {
        bool active = false;
        Ref<SceneObject> pressedObject;
        Ref<Component> pressHandler;
        Ref<Component> dragHandler;
        bool upSent = false;
        bool clickEligible = true;
        bool dragging = false;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastDragPosition{0.0f};
    };

    bool Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    static PointerEvent MakeEvent(const Gesture& gesture, const Component& receiver, glm::vec2 position,
                                  SceneObject* under);
    SceneObject* HitAt(glm::vec2 position) const;

    Gesture _gesture;
};

}  // namespace Tollmere::Platform
