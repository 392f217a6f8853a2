#pragma once

namespace Tollmere::Platform {

class Engine;

// Placeholder until pointer input lands: step 1 of each frame.
class PointerInput {
public:
    explicit PointerInput(Engine& engine) : _engine(engine) {}
    void ProcessFrame();

private:
    Engine& _engine;
};

}  // namespace Tollmere::Platform
