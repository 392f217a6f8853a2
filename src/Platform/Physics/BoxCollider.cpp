/*
 * Changes the box's centre and size: the world is asked first, and told of the change once the
 * value is stored.
 */
#include "Platform/Physics/BoxCollider.h"

namespace Tollmere::Platform {

void BoxCollider::SetCenter(const glm::vec3& center) {
    if (!WorldAllows("BoxCollider::SetCenter")) {
        return;
    }
    _center = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!WorldAllows("BoxCollider::SetSize")) {
        return;
    }
    _size = size;
    MarkShapeChanged();
}

}  // namespace Tollmere::Platform
