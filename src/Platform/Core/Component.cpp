/*
 * Reaches the transform through the owner and the engine through the owner's scene, so each call
 * needs an owner.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

Engine& Component::Engine() const {
    return _owner->GetScene().GetEngine();
}

EngineContext& Component::Context() const {
    return _owner->GetScene().Context();
}

}  // namespace Tollmere::Platform
