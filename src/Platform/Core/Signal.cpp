/*
 * Routes the raise tap to the current engine; without one, a tap being set is dropped.
 */
#include "Platform/Core/Signal.h"

#include "Platform/Core/Engine.h"

namespace Tollmere::Platform {

void SetRaiseTap(RaiseTap tap) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->SetRaiseTap(std::move(tap));
    }
}

const RaiseTap& GetRaiseTap() {
    // Static because a reference to it is returned.
    static const RaiseTap none;
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetRaiseTap() : none;
}

}  // namespace Tollmere::Platform
