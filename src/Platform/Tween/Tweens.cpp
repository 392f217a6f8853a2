/*
 * Turns each request for a tween into a filled-in slot of the tween service. The public functions
 * pick a kind and pack the end value, the helpers take a slot from the service of the target's own
 * engine and write the settings into it, and the caller gets a handle holding the slot's id.
 * Nothing is moved here: the service skips a tween in the frame that created it, so settings
 * written after creation still count. Kill reaches the same service and finds tweens by their
 * target's id.
 */
#include "Platform/Tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenService.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform::Tweens {

namespace {

// Every tween runs in the engine of the object it moves or belongs to.
TweenService& ServiceOf(const SceneObject& object) {
    return object.GetScene().Context().Tweens();
}
TweenService& ServiceOf(const Transform& target) {
    return ServiceOf(target.GetSceneObject());
}
TweenService& ServiceOf(const Component& target) {
    return ServiceOf(target.GetSceneObject());
}

// A duration of zero or less is stored as 0. Such a tween is at its end as soon as its delay is
// over, so unless it loops endlessly the service shows its final progress and completes it in a
// single step.
TweenState& Make(TweenService& service, TweenKind kind, float duration, TweenId& id) {
    TweenState& tween = service.Create(kind, id);
    tween.duration = duration > 0.0f ? duration : 0.0f;  // also turns a NaN from bad data into 0
    return tween;
}

// The target is held as a Ref, which lets the service notice that it was destroyed and drop the
// tween. Its id is also what Kill compares.
TweenHandle MakeTransformTween(TweenKind kind, Transform& target, glm::vec3 to, float duration) {
    TweenId id;
    TweenState& tween = Make(ServiceOf(target), kind, duration, id);
    tween.transform = Ref<Transform>(target);
    tween.to = to;
    return TweenHandle(std::move(id));
}

TweenHandle MakeRectTween(TweenKind kind, RectTransform& target, glm::vec3 to, float duration) {
    TweenId id;
    TweenState& tween = Make(ServiceOf(target), kind, duration, id);
    tween.rect = Ref<RectTransform>(target);
    tween.to = to;
    return TweenHandle(std::move(id));
}

TweenHandle MakeJump(TweenKind kind, Transform& target, glm::vec3 to, float jumpPower, int numJumps,
                     float duration) {
    TweenHandle handle = MakeTransformTween(kind, target, to, duration);
    // Find can't return null here: the same service has just filled this slot, and slots are freed
    // only at the end of its Update.
    TweenState& tween = *ServiceOf(target).Find(handle.Id());
    tween.jumpPower = jumpPower;
    // At least one jump: 0 or -3 becomes 1.
    tween.jumps = std::max(numJumps, 1);
    return handle;
}

// A counter has no transform or rect, so the owner stands in as its target: the tween dies with
// it, and Kill by id matches the owner's id.
TweenHandle MakeCounter(TweenService& service, const Object& owner, std::function<int()> getter,
                        std::function<void(int)> setter, int to, float duration) {
    TweenId id;
    TweenState& tween = Make(service, TweenKind::Int, duration, id);
    tween.getter = std::move(getter);
    tween.setter = std::move(setter);
    tween.intTo = to;
    tween.owner = owner.Id();
    return TweenHandle(std::move(id));
}

}  // namespace

TweenHandle Move(Transform& target, glm::vec3 to, float duration) {
    return MakeTransformTween(TweenKind::Position, target, to, duration);
}

TweenHandle LocalMove(Transform& target, glm::vec3 to, float duration) {
    return MakeTransformTween(TweenKind::LocalPosition, target, to, duration);
}

TweenHandle LocalMoveY(Transform& target, float to, float duration) {
    // Scalar kinds keep their value in x, so a height of 3 is stored as (3, 0, 0), not in y.
    return MakeTransformTween(TweenKind::LocalY, target, glm::vec3(to, 0.0f, 0.0f), duration);
}

TweenHandle Scale(Transform& target, glm::vec3 to, float duration) {
    return MakeTransformTween(TweenKind::LocalScale, target, to, duration);
}

TweenHandle Jump(Transform& target, glm::vec3 to, float jumpPower, int numJumps, float duration) {
    return MakeJump(TweenKind::Jump, target, to, jumpPower, numJumps, duration);
}

TweenHandle LocalJump(Transform& target, glm::vec3 to, float jumpPower, int numJumps, float duration) {
    return MakeJump(TweenKind::LocalJump, target, to, jumpPower, numJumps, duration);
}

TweenHandle ShakeRotation(Transform& target, float duration, glm::vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    // The end value is unused filler for a shake, which is described by the four settings below.
    TweenHandle handle = MakeTransformTween(TweenKind::ShakeRotation, target, glm::vec3(0.0f), duration);
    TweenState& tween = *ServiceOf(target).Find(handle.Id());
    tween.strength = strength;
    tween.vibrato = vibrato;
    tween.randomness = randomness;
    tween.fadeOut = fadeOut;
    return handle;
}

TweenHandle ShakeRotation(Transform& target, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    // One strength serves all three axes: 5 becomes (5, 5, 5).
    return ShakeRotation(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle AnchorPos(RectTransform& target, glm::vec2 to, float duration) {
    return MakeRectTween(TweenKind::AnchorPosition, target, glm::vec3(to, 0.0f), duration);
}

TweenHandle AnchorPosY(RectTransform& target, float to, float duration) {
    return MakeRectTween(TweenKind::AnchorY, target, glm::vec3(to, 0.0f, 0.0f), duration);
}

TweenHandle To(const SceneObject& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
               float duration) {
    return MakeCounter(ServiceOf(owner), owner, std::move(getter), std::move(setter), to, duration);
}

TweenHandle To(const Component& owner, std::function<int()> getter, std::function<void(int)> setter, int to,
               float duration) {
    return MakeCounter(ServiceOf(owner), owner, std::move(getter), std::move(setter), to, duration);
}

// Starts with a duration of 0 and no target. LayOut replaces the duration with the length of the
// timeline once the parts are known.
TweenSequence Sequence(EngineContext& engine) {
    TweenId id;
    // Linear unless asked: the parts' own eases already shape them, and a second ease on top
    // would move their start times without anyone asking for it.
    Make(engine.Tweens(), TweenKind::Sequence, 0.0f, id).ease = Ease::Linear;
    return TweenSequence(std::move(id));
}

// Counts parts of sequences too. A killed part is skipped when its sequence plays on, and with
// `complete` each tween is first brought to its final progress and its callbacks run.
int Kill(const Transform& target, bool complete) {
    return ServiceOf(target).Kill(target.Id(), complete);
}
int Kill(const RectTransform& target, bool complete) {
    return ServiceOf(target).Kill(target.Id(), complete);
}

}  // namespace Tollmere::Platform::Tweens
