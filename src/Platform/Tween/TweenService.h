#pragma once

namespace Tollmere::Platform {

class Engine;

// Placeholder until the tween service lands: the engine advances it in step 5 of each frame.
class TweenService {
public:
    explicit TweenService(Engine& engine) : _engine(engine) {}
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

private:
    Engine& _engine;
};

}  // namespace Tollmere::Platform
