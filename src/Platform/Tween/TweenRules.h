#pragma once

// Rules shared by the files of the tween service (slots, kinds and sequences); engine-internal.

#include <algorithm>

#include "Platform/Core/Object.h"
#include "Platform/Tween/TweenState.h"

namespace Tollmere::Platform::TweenRules {

// Whether the tween's owner may still be called: none, or alive and not marked for destruction.
inline bool OwnerCallable(const TweenState& tween) {
    if (!tween.owner) {
        return true;
    }
    const Object* owner = Object::Lookup(tween.owner);
    return owner && !owner->IsDestroying();
}

inline int LoopCount(const TweenState& tween) {
    return std::max(tween.loops, 1);
}
inline bool Endless(const TweenState& tween) {
    return tween.loops < 0;
}

}  // namespace Tollmere::Platform::TweenRules
