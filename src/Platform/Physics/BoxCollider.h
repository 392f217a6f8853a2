#pragma once

#include <glm/glm.hpp>

#include "Platform/Physics/Collider.h"

namespace Tollmere::Platform {

// A box in the object's local space: centre and size are scaled by the object's lossy scale
// and turned by its world rotation.
class BoxCollider : public Collider {
public:
    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    glm::vec3 LocalCenter() const override { return _center; }
    glm::vec3 LocalSize() const override { return _size; }

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Tollmere::Platform
