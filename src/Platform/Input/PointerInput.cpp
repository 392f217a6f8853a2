#include "Platform/Input/PointerInput.h"

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/Camera.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

void PointerInput::SetPointer(glm::vec2 position, bool down) {
    if (_feedObserver) {
        _feedObserver(position, down);
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        _engine.GetLog().Write("Pointer position (" + std::to_string(position.x) + ", " +
                               std::to_string(position.y) + ") is not a finite number; the feed is ignored.");
        return;
    }
    const bool previousDown = _feeds.empty() ? _state.held : _feeds.back().down;
    const bool changesButton = down != previousDown;
    // Consecutive moves collapse into the latest one, so a feed that runs far ahead of the frames
    // keeps only its presses and releases (each with its own position) and the last position.
    if (!changesButton && !_feeds.empty() && !_feeds.back().changesButton) {
        _feeds.back().position = position;
        return;
    }
    _feeds.push_back(Feed{position, down, changesButton});
}

void PointerInput::ProcessFrame() {
    Sample();
    const bool takenByInterface = _interfaceHandler && _interfaceHandler(_state);
    if (_state.pressedThisFrame && !takenByInterface) {
        DispatchPressToBoard();
    }
}

void PointerInput::Sample() {
    const glm::vec2 previousPosition = _state.position;
    _state.pressedThisFrame = false;
    _state.releasedThisFrame = false;
    while (!_feeds.empty()) {
        const Feed feed = _feeds.front();
        _feeds.pop_front();
        _state.position = feed.position;
        if (feed.down != _state.held) {
            _state.held = feed.down;
            _state.pressedThisFrame = feed.down;
            _state.releasedThisFrame = !feed.down;
            break;  // one press or release per frame; what follows waits for the next sample
        }
    }
    _state.delta = _state.position - previousPosition;
}

void PointerInput::DispatchPressToBoard() {
    const Scene* scene = _engine.ActiveScene();
    const Camera* camera = scene ? Camera::Main(*scene) : nullptr;
    if (!camera) {
        return;  // nothing shows the board, so there is nothing to press
    }
    const Ray ray = camera->ScreenPointToRay(_state.position);
    RaycastHit hit{};
    if (!_engine.Physics().Raycast(ray.origin, ray.direction, kPressRayLength, AllLayers, hit) ||
        !hit.collider) {
        return;
    }
    RigidBody* body = hit.collider->AttachedRigidBody();
    SceneObject& target = body ? body->GetSceneObject() : hit.collider->GetSceneObject();
    // Copied because a press handler may add, remove or destroy components of its own object.
    std::vector<Ref<Component>> components;
    for (std::size_t index = 0; index < target.ComponentCount(); ++index) {
        components.emplace_back(target.GetComponentAt(index));
    }
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get(); component && component->IsActive()) {
            component->OnPress();
        }
    }
}

}  // namespace Tollmere::Platform
