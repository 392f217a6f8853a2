#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>

#include "Platform/Core/Object.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"

namespace Tollmere::Platform {

class Component;
class EngineContext;
class RectTransform;
class SceneObject;
class Transform;

// Starting and stopping tweens, for game code. Every tween runs on the TweenService of its
// target's engine (a sequence on the engine it is made for); it starts counting in the frame
// after the call, with ease OutQuad, no delay, one loop and scaled time unless its handle says
// otherwise. Start values are read when it starts.
//
//     Tweens::LocalMoveY(train, 3.0f, 0.3f).SetRelative().SetDelay(0.1f).SetEase(Ease::OutBack);
//     Tweens::Kill(passenger.GetTransform());
namespace Tweens {

// Positions: world, local, and local y alone. Relative: the end is start + `to`.
TweenHandle Move(Transform& target, glm::vec3 to, float duration);
TweenHandle LocalMove(Transform& target, glm::vec3 to, float duration);
TweenHandle LocalMoveY(Transform& target, float to, float duration);
TweenHandle Scale(Transform& target, glm::vec3 to, float duration);

// A straight move to `to` (eased) with `numJumps` arcs of height `jumpPower` on y added to it
// (the arcs follow linear time). Lands exactly on `to`. Jump works in world space, LocalJump in
// the parent's space, so a jump onto a moving parent lands where the parent is by then. Values are
// not snapped to whole units.
TweenHandle Jump(Transform& target, glm::vec3 to, float jumpPower, int numJumps, float duration);
TweenHandle LocalJump(Transform& target, glm::vec3 to, float jumpPower, int numJumps, float duration);

// Shakes the local rotation and puts it back exactly where it was at the end. `strength` is in
// degrees about x, y and z (the float form applies one angle about every axis); `vibrato` is how
// many times a second the shake changes direction; `randomness` (0 to 180 degrees) is how far
// each change may turn away from straight back; with `fadeOut` it dies down to nothing by its
// end. The directions come from the engine's seeded Random, so a run repeats.
TweenHandle ShakeRotation(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& target, float duration, float strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

// Interface layout: the anchored position, or its y alone.
TweenHandle AnchorPos(RectTransform& target, glm::vec2 to, float duration);
TweenHandle AnchorPosY(RectTransform& target, float to, float duration);

// Counts an int from getter() (read when the tween starts) to `to`, handing every value to
// setter. In-between values are rounded toward zero, as a cast does: 0 to 10 shows 5 from
// halfway to 60 %. `owner` is the engine object the getter and setter belong to: the tween dies
// with it, calls neither once it is marked for destruction, and Kill(owner) stops it.
TweenHandle To(const SceneObject& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
               float duration);
TweenHandle To(const Component& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
               float duration);

// An empty sequence to fill with Append, Join, Insert and AppendInterval in the same call. Unlike
// a single tween, a sequence's own ease is Linear unless it is given one.
[[nodiscard]] TweenSequence Sequence(EngineContext& engine);

// Kills every tween of a target, or with `complete` first puts each at its end state and runs
// its completion (a tween with endless loops ends on its end value). Returns how many were
// running. Tweens of a target inside a sequence are killed there; the rest of the sequence goes on.
int Kill(const Transform& target, bool complete = false);
int Kill(const RectTransform& target, bool complete = false);

}  // namespace Tweens

}  // namespace Tollmere::Platform
