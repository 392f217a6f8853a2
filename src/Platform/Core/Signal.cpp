#include "Platform/Core/Signal.h"

namespace Tollmere::Platform {

namespace {
RaiseTap& Tap() {
    static RaiseTap tap;
    return tap;
}
}  // namespace

void SetRaiseTap(RaiseTap tap) {
    Tap() = std::move(tap);
}
const RaiseTap& GetRaiseTap() {
    return Tap();
}

}  // namespace Tollmere::Platform
