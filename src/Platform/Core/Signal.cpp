/*
 * Reaches the raise tap through the hub's context, once it has an owner.
 */
#include "Platform/Core/Signal.h"

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Platform {

const RaiseTap* RaiseTapOf(const Component& hub) {
    return hub.HasOwner() ? &hub.Context().GetRaiseTap() : nullptr;
}

}  // namespace Tollmere::Platform
