/*
 * Scaffolding for physics tests: short helpers build scene objects with colliders and bodies, and
 * recorders turn contact hooks into text lines. Recorders made through the fixture append to one
 * shared list in the order the hooks arrive, so a test runs frames, compares that list, and clears
 * it when it wants only what comes next.
 */
#pragma once

#include <string>
#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Routines/Behaviour.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform::Testing {

// Writes every contact hook it receives as "recorder:kind:other-object".
struct ContactRecorder : Behaviour {
    // Keeps the address of the sink, which must outlive every hook this recorder can still
    // receive.
    ContactRecorder(std::string recorderName, std::vector<std::string>& sink)
        : name(std::move(recorderName)), log(&sink) {}
    void OnTriggerBegin(Collider& other) override { Note("trigger-begin", other); }
    void OnTriggerEnd(Collider& other) override { Note("trigger-end", other); }
    void OnCollisionBegin(Collider& other) override { Note("collision-begin", other); }
    void Note(const char* kind, Collider& other) {
        log->push_back(name + ":" + kind + ":" + other.GetSceneObject().Name());
    }
    std::string name;
    std::vector<std::string>* log;
};

class PhysicsFixture : public Tollmere::Testing::EngineFixture {
protected:
    PhysicsWorld& World() { return GetEngine().Physics(); }

    // The position is in world space even under a parent: a child placed at its parent's position
    // has no local offset.
    SceneObject& Object(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = GetScene().CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    BoxCollider& Box(SceneObject& object, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    RigidBody& Body(SceneObject& object, bool kinematic, bool gravity = true) {
        auto& body = object.AddComponent<RigidBody>();
        body.SetKinematic(kinematic);
        body.SetUseGravity(gravity);
        return body;
    }

    // The recorder's name may differ from the object's, which tells two recorders on one object
    // apart.
    ContactRecorder& Recorder(SceneObject& object, const std::string& name) {
        return object.AddComponent<ContactRecorder>(name, events);
    }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }

    std::vector<std::string> events;
};

}  // namespace Tollmere::Platform::Testing
