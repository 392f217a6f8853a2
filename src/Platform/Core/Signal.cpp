#include "Platform/Core/Signal.h"

#include "Platform/Engine/Engine.h"

namespace Tollmere::Platform {

const RaiseTap* RaiseTapOf(const Component& hub) {
    return hub.HasOwner() ? &hub.Engine().GetRaiseTap() : nullptr;
}

}  // namespace Tollmere::Platform
