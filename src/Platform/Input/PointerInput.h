#pragma once

#include <deque>
#include <functional>

#include "Platform/Input/PointerState.h"

namespace Tollmere::Platform {

class EngineContext;

// The pointer, sampled once per frame as step 1 of the frame.
//
// Feeds (the window, the driver, a test) only queue what they saw; ProcessFrame applies the
// queue in order and stops after the first press or release, leaving the rest for the next
// frame. So a press and a release that both arrive between two frames are seen as a press in
// one frame and a release in the next, never lost.
//
// On a press, the interface gets the first say; a press it does not take is cast as a ray from
// the main camera and reaches OnPress of every active component on the hit collider's body
// object (the collider's own object when it has no body).
class PointerInput {
public:
    using InterfaceHandler = std::function<bool(const PointerState&)>;
    // Sees every feed as it arrives, finite or not: what a recording of the input keeps.
    using FeedObserver = std::function<void(glm::vec2 position, bool down)>;

    explicit PointerInput(EngineContext& engine) : _engine(engine) {}

    void SetPointer(glm::vec2 position, bool down);
    const PointerState& State() const { return _state; }

    // Called every frame with the fresh sample; returns true when an interface object took
    // this frame's press. One handler at a time; an empty function removes it.
    void SetInterfaceHandler(InterfaceHandler handler) { _interfaceHandler = std::move(handler); }

    void SetFeedObserver(FeedObserver observer) { _feedObserver = std::move(observer); }

    void ProcessFrame();

    static constexpr float kPressRayLength = 1000.0f;

private:
    struct Feed {
        glm::vec2 position;
        bool down;
        bool changesButton;  // against the feed before it, or the sampled state if none
    };

    void Sample();
    void DispatchPressToBoard();

    EngineContext& _engine;
    PointerState _state;
    std::deque<Feed> _feeds;
    InterfaceHandler _interfaceHandler;
    FeedObserver _feedObserver;
};

}  // namespace Tollmere::Platform
