/*
 * Answers pointer queries by reading the current engine's pointer state anew on each call, keeping
 * nothing itself.
 */
#include "Platform/Input/Input.h"

#include "Platform/Core/Engine.h"
#include "Platform/Input/PointerInput.h"

namespace Tollmere::Platform {

namespace {
const PointerState& Pointer() {
    return Engine::Current().Input().State();
}
}  // namespace

bool Input::GetMouseButton(int button) {
    // The button test comes first, so other buttons return false without an engine lookup.
    return button == 0 && Pointer().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Pointer().pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Pointer().releasedThisFrame;
}
glm::vec3 Input::MousePosition() {
    return {Pointer().position, 0.0f};
}

}  // namespace Tollmere::Platform
