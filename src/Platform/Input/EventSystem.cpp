/*
 * Carries one pointer gesture from press to release across frames and turns it into calls on
 * interface handlers. While the system is active, PointerInput calls Process with each frame's
 * sample, and Process hands it to Press, Move or Release. Its result decides whether a press goes
 * on to the board. The handlers are chosen once, at the press, and kept in _gesture as references;
 * LiveHandler resolves them again before each event, so one that has gone inactive is skipped.
 */
#include "Platform/Input/EventSystem.h"

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/InterfaceHitTest.h"

namespace Tollmere::Platform {

namespace {

// The handler behind a kept reference, if it may still hear that kind of event.
PointerEventHandler* LiveHandler(const Ref<Component>& ref, PointerEventKind kind) {
    Component* component = ref.Get();
    if (!component || !component->IsActive() || !component->GetSceneObject().ActiveInHierarchy()) {
        return nullptr;
    }
    PointerEventHandler* handler = component->AsPointerEventHandler();
    // Checked for each kind because a press handler may have been chosen for Click alone and then
    // takes no Down or Up.
    return handler && Wants(handler->HandledEvents(), kind) ? handler : nullptr;
}

// Divides screen pixels into the receiver's own canvas units: at a factor of 2, a move of 100
// pixels is 50 units. A receiver under no canvas is measured by the default reference resolution.
float ScreenPixelsPerCanvasUnit(const Component& receiver) {
    const Canvas* canvas = receiver.GetSceneObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor()
                  : Canvas::ScaleFactorFor(receiver.Context(), Canvas::defaultReferenceResolution);
}

}  // namespace

void EventSystem::OnActivate() {
    // The handler holds a Ref, not this: a call after the component is gone finds nothing.
    Ref<EventSystem> self(this);
    Context().Input().SetInterfaceHandler([self](const PointerState& pointer) {
        EventSystem* system = self.Get();
        return system && system->IsActive() && system->Process(pointer);
    });
}

void EventSystem::OnDeactivate() {
    Context().Input().SetInterfaceHandler({});
    // Handlers in mid-gesture get no up or end drag from this; the gesture just stops.
    _gesture = Gesture{};
}

bool EventSystem::Process(const PointerState& pointer) {
    bool taken = false;
    if (pointer.pressedThisFrame) {
        if (_gesture.active) {
            // The release of the last gesture was never seen; close it where the pointer is.
            Release(pointer.position);
        }
        taken = Press(pointer.position);
    } else if (_gesture.active) {
        // Also runs on the release frame, so a last movement is dragged before the drag ends.
        Move(pointer.position);
    }
    // Tested again because a handler called by Move may have deactivated the system.
    if (pointer.releasedThisFrame && _gesture.active) {
        Release(pointer.position);
    }
    return taken;
}

SceneObject* EventSystem::HitAt(glm::vec2 position) const {
    return InterfaceHitTest(GetSceneObject().GetScene(), position);
}

PointerEvent EventSystem::MakeEvent(const Gesture& gesture, const Component& receiver, glm::vec2 position,
                                    SceneObject* under) {
    const float factor = ScreenPixelsPerCanvasUnit(receiver);
    PointerEvent event;
    event.objectUnderPointer = Ref<SceneObject>(under);
    event.pressedObject = gesture.pressedObject;
    event.screenPosition = position;
    event.pressScreenPosition = gesture.pressPosition;
    event.canvasPosition = position / factor;
    event.pressCanvasPosition = gesture.pressPosition / factor;
    return event;
}

// Every step below works on a copy of the gesture's handles and re-reads the gesture after
// each call out: a handler may deactivate this system, which ends the gesture under our feet.

bool EventSystem::Press(glm::vec2 position) {
    _gesture = Gesture{};
    // Set before the hit test, so a press on nothing still counts as a gesture until its release.
    _gesture.active = true;
    _gesture.pressPosition = position;
    _gesture.lastDragPosition = position;
    SceneObject* hit = HitAt(position);
    if (!hit) {
        return false;
    }
    Component* pressHandler = FindPointerHandler(hit, PointerEventKind::Down);
    if (!pressHandler) {
        pressHandler = FindPointerHandler(hit, PointerEventKind::Click);
    }
    _gesture.pressedObject = Ref<SceneObject>(hit);
    _gesture.pressHandler = Ref<Component>(pressHandler);
    _gesture.dragHandler = Ref<Component>(FindPointerHandler(hit, PointerEventKind::Drag));
    const Gesture gesture = _gesture;
    if (PointerEventHandler* handler = LiveHandler(gesture.pressHandler, PointerEventKind::Down)) {
        handler->OnPointerDown(MakeEvent(gesture, *gesture.pressHandler, position, hit));
    }
    // True even when no handler was found: an interface object without handlers still keeps the
    // press from the board.
    return true;
}

void EventSystem::Move(glm::vec2 position) {
    const Gesture gesture = _gesture;
    Component* dragComponent = gesture.dragHandler.Get();
    // Without a drag handler no drag starts, so the pointer may wander any distance and still
    // click on release.
    if (!dragComponent) {
        return;
    }
    if (!gesture.dragging) {
        // Measured from the press point, and reaching the threshold is enough: with the default of
        // 10, an offset of (6, 8) starts the drag.
        if (glm::length(position - gesture.pressPosition) < dragThreshold) {
            return;
        }
        _gesture.dragging = true;
        // The drag belongs to someone else: the pressed button lets go and will not click.
        const Component* pressComponent = gesture.pressHandler.Get();
        if (!pressComponent || &pressComponent->GetSceneObject() != &dragComponent->GetSceneObject()) {
            // Both flags are stored before the call out, since the handler may cause _gesture to
            // be reset. Release reads them to skip a second up and the click.
            _gesture.clickEligible = false;
            _gesture.upSent = true;
            if (PointerEventHandler* handler = LiveHandler(gesture.pressHandler, PointerEventKind::Up)) {
                handler->OnPointerUp(MakeEvent(gesture, *pressComponent, position, HitAt(position)));
            }
        }
        if (PointerEventHandler* handler = LiveHandler(gesture.dragHandler, PointerEventKind::BeginDrag)) {
            handler->OnBeginDrag(MakeEvent(gesture, *dragComponent, position, HitAt(position)));
        }
        if (!_gesture.active) {
            return;
        }
    }
    if (position == gesture.lastDragPosition) {
        return;
    }
    _gesture.lastDragPosition = position;
    if (PointerEventHandler* handler = LiveHandler(gesture.dragHandler, PointerEventKind::Drag)) {
        PointerEvent event = MakeEvent(gesture, *dragComponent, position, HitAt(position));
        // The copy still holds the previous position. Moves below the threshold do not advance it,
        // so after steps to 4 and then 12 pixels the first drag reports all 12.
        event.screenDelta = position - gesture.lastDragPosition;
        event.delta = event.screenDelta / ScreenPixelsPerCanvasUnit(*dragComponent);
        handler->OnDrag(event);
    }
}

void EventSystem::Release(glm::vec2 position) {
    const Gesture gesture = _gesture;
    // Cleared before any handler runs; the rest of the release works from the copy, in the order
    // up, click, end drag.
    _gesture = Gesture{};
    if (!gesture.pressedObject) {
        return;
    }
    SceneObject* hit = HitAt(position);
    if (!gesture.upSent) {
        if (PointerEventHandler* handler = LiveHandler(gesture.pressHandler, PointerEventKind::Up)) {
            handler->OnPointerUp(MakeEvent(gesture, *gesture.pressHandler, position, hit));
        }
    }
    // Looked up again: the up may have changed what is under the pointer.
    hit = HitAt(position);
    // Compares components, not objects: release over a different child still clicks if its nearest
    // click handler is the press handler. If a nearer component took the press for Down only, a
    // click handler above it gets no click.
    if (gesture.clickEligible &&
        FindPointerHandler(hit, PointerEventKind::Click) == gesture.pressHandler.Get()) {
        if (PointerEventHandler* handler = LiveHandler(gesture.pressHandler, PointerEventKind::Click)) {
            handler->OnPointerClick(MakeEvent(gesture, *gesture.pressHandler, position, hit));
        }
    }
    if (gesture.dragging) {
        if (PointerEventHandler* handler = LiveHandler(gesture.dragHandler, PointerEventKind::EndDrag)) {
            handler->OnEndDrag(MakeEvent(gesture, *gesture.dragHandler, position, HitAt(position)));
        }
    }
}

}  // namespace Tollmere::Platform
