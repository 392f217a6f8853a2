/*
 * Forwards to the owning object, so the owner must be set.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

}  // namespace Tollmere::Platform
