/*
 * Stores each box setting before marking the shape changed, even when the value is equal.
 */
#include "Platform/Physics/BoxCollider.h"

namespace Tollmere::Platform {

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeChanged();
}

}  // namespace Tollmere::Platform
