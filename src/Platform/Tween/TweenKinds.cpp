// The kinds of tween: what each reads from its target when it starts and how it shows a point
// of its way. Slots and timing live in TweenService.cpp, sequences in TweenSequences.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Core/EngineContext.h"
#include "Platform/Tween/ShakePath.h"
#include "Platform/Tween/TweenRules.h"
#include "Platform/Tween/TweenService.h"

namespace Tollmere::Platform {

namespace {

using TweenRules::OwnerCallable;

// Exact at both ends, so a tween lands on its target bit for bit.
template <class T>
T Lerp(T from, T to, float t) {
    if (t == 1.0f) {
        return to;
    }
    if (t == 0.0f) {
        return from;
    }
    return from + (to - from) * t;
}

// Height of a jump arc at linear progress t: one parabola per jump, zero at every landing.
float JumpHeight(float power, int jumps, float t) {
    const float along = t * static_cast<float>(jumps);
    const float phase = along - std::floor(along);
    return power * 4.0f * phase * (1.0f - phase);
}

}  // namespace

// Reads the start values. False when the target is gone (the tween is then dead).
bool TweenService::Start(TweenState& tween) {
    tween.started = true;
    if (TargetGone(tween)) {
        return false;
    }
    Transform* transform = tween.transform.Get();
    RectTransform* rect = tween.rect.Get();
    switch (tween.kind) {
        case TweenKind::Position:
        case TweenKind::Jump:
            tween.from = transform->Position();
            break;
        case TweenKind::LocalPosition:
        case TweenKind::LocalJump:
            tween.from = transform->LocalPosition();
            break;
        case TweenKind::LocalY:
            tween.from = glm::vec3(transform->LocalPosition().y, 0.0f, 0.0f);
            break;
        case TweenKind::LocalScale:
            tween.from = transform->LocalScale();
            break;
        case TweenKind::ShakeRotation:
            tween.startRotation = transform->LocalRotation();
            ShakePath::Build(tween.shakeOffsets, _engine.GetRandom(), tween.duration, tween.strength,
                             tween.vibrato, tween.randomness, tween.fadeOut);
            break;
        case TweenKind::AnchorPosition:
            tween.from = glm::vec3(rect->anchoredPosition, 0.0f);
            break;
        case TweenKind::AnchorY:
            tween.from = glm::vec3(rect->anchoredPosition.y, 0.0f, 0.0f);
            break;
        case TweenKind::Int: {
            tween.intFrom = tween.getter && OwnerCallable(tween) ? tween.getter() : 0;
            const auto end = tween.relative ? static_cast<std::int64_t>(tween.intFrom) + tween.intTo
                                            : static_cast<std::int64_t>(tween.intTo);
            tween.intEnd = static_cast<int>(std::clamp<std::int64_t>(end, std::numeric_limits<int>::min(),
                                                                     std::numeric_limits<int>::max()));
            break;
        }
        case TweenKind::Sequence:
            LayOut(tween);
            break;
    }
    tween.end = tween.relative ? tween.from + tween.to : tween.to;
    return !tween.dead;
}

// Puts the target where the tween is at linear progress `progress`. False when the tween died.
bool TweenService::Show(TweenState& tween, float progress) {
    const float eased = Evaluate(tween.ease, progress);
    Transform* transform = tween.transform.Get();
    RectTransform* rect = tween.rect.Get();
    const bool needsTransform = tween.transform.Id() != ObjectId{};
    const bool needsRect = tween.rect.Id() != ObjectId{};
    const bool ownerGone = tween.owner && Object::Lookup(tween.owner) == nullptr;
    if ((needsTransform && !transform) || (needsRect && !rect) || ownerGone) {
        MarkDead(tween);
        return false;
    }
    switch (tween.kind) {
        case TweenKind::Position:
            transform->SetPosition(Lerp(tween.from, tween.end, eased));
            break;
        case TweenKind::LocalPosition:
            transform->SetLocalPosition(Lerp(tween.from, tween.end, eased));
            break;
        case TweenKind::LocalY: {
            glm::vec3 position = transform->LocalPosition();
            position.y = Lerp(tween.from.x, tween.end.x, eased);
            transform->SetLocalPosition(position);
            break;
        }
        case TweenKind::LocalScale:
            transform->SetLocalScale(Lerp(tween.from, tween.end, eased));
            break;
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            glm::vec3 position = Lerp(tween.from, tween.end, eased);
            position.y += JumpHeight(tween.jumpPower, tween.jumps, progress);
            if (tween.kind == TweenKind::Jump) {
                transform->SetPosition(position);
            } else {
                transform->SetLocalPosition(position);
            }
            break;
        }
        case TweenKind::ShakeRotation: {
            const glm::vec3 offset = ShakePath::OffsetAt(tween.shakeOffsets, eased);
            transform->SetLocalRotation(offset == glm::vec3(0.0f)
                                            ? tween.startRotation
                                            : tween.startRotation * glm::quat(glm::radians(offset)));
            break;
        }
        case TweenKind::AnchorPosition:
            rect->anchoredPosition = Lerp(glm::vec2(tween.from), glm::vec2(tween.end), eased);
            break;
        case TweenKind::AnchorY:
            rect->anchoredPosition.y = Lerp(tween.from.x, tween.end.x, eased);
            break;
        case TweenKind::Int:
            if (tween.setter && OwnerCallable(tween)) {
                const double from = tween.intFrom;
                const double to = tween.intEnd;
                // The cast rounds toward zero, so a count-up shows a number only once it is reached.
                tween.setter(eased == 1.0f ? tween.intEnd : static_cast<int>(from + (to - from) * eased));
            }
            break;
        case TweenKind::Sequence:
            ShowSequence(tween, eased);
            break;
    }
    return !tween.dead;
}

}  // namespace Tollmere::Platform
