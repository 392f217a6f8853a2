/*
 * Makes named scene objects at a chosen local position for the tween tests; MakeTransform goes
 * through MakeObject, so both kinds of caller get the same setup.
 */
#pragma once

#include <string>

#include "Platform/Core/SceneObject.h"
#include "Platform/Tween/TweenService.h"
#include "Platform/Tween/Tweens.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {

// A running engine with helpers to make plain objects to tween. Frames are 1/60 s.
class TweenFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Platform::SceneObject& MakeObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        Platform::SceneObject* made = nullptr;
        // Build has to run the lambda before it returns, because made is still null until then and
        // is dereferenced on the next line.
        Build([&](Platform::Scene& scene) { made = &scene.CreateObject(name); });
        made->GetTransform().SetLocalPosition(position);
        return *made;
    }

    Platform::Transform& MakeTransform(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        return MakeObject(name, position).GetTransform();
    }
};

}  // namespace Tollmere::Testing
