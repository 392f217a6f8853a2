#pragma once

#include <cstdint>

#include "Platform/UI/PointerEvent.h"

namespace Tollmere::Platform {

// The pointer events an interface component can ask for.
enum class PointerEventKind : std::uint8_t {
    Down = 1 << 0,
    Up = 1 << 1,
    BeginDrag = 1 << 2,
    Drag = 1 << 3,
    EndDrag = 1 << 4,
    Click = 1 << 5,
};

using PointerEventMask = std::uint8_t;

constexpr PointerEventMask operator|(PointerEventKind a, PointerEventKind b) {
    return static_cast<PointerEventMask>(static_cast<PointerEventMask>(a) | static_cast<PointerEventMask>(b));
}
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventKind b) {
    return static_cast<PointerEventMask>(a | static_cast<PointerEventMask>(b));
}
constexpr bool Wants(PointerEventMask mask, PointerEventKind kind) {
    return (mask & static_cast<PointerEventMask>(kind)) != 0;
}

constexpr PointerEventMask kPressEvents =
    PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click;
constexpr PointerEventMask kDragEvents =
    PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;

// Mixed into a component that takes interface pointer events. The event system sends each kind
// of event to the nearest active handler at or above the topmost interface object under the
// pointer that lists that kind in HandledEvents(); an object with such a handler is itself a
// hit target, so a press on it does not reach the board.
class PointerEventHandler {
public:
    virtual ~PointerEventHandler() = default;

    virtual PointerEventMask HandledEvents() const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace Tollmere::Platform
