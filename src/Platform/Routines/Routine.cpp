#include "Platform/Routines/Routine.h"

namespace Tollmere::Platform {

// The scheduler stamps the start time and frame when the routine has suspended, which is
// the same frame and game time as the co_await itself.
std::suspend_always Routine::promise_type::await_transform(WaitSeconds request) {
    this->wait = WaitState{WaitKind::Seconds, 0.0, request.seconds, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds request) {
    this->wait = WaitState{WaitKind::RealSeconds, 0.0, request.seconds, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    this->wait = WaitState{WaitKind::NextFrame, 0.0, 0.0, 0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil request) {
    this->wait = WaitState{WaitKind::Until, 0.0, 0.0, 0, std::move(request.predicate)};
    return {};
}

}  // namespace Tollmere::Platform
