#pragma once

namespace Tollmere::Platform {

class Engine;

// Placeholder until the physics layer lands: one step per frame, then contact events.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : _engine(engine) {}
    void Step(float deltaTime);

private:
    Engine& _engine;
};

}  // namespace Tollmere::Platform
