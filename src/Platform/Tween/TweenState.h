#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

// What a tween drives. Engine-internal: game code goes through Tweens.h.
enum class TweenKind {
    Position,
    LocalPosition,
    LocalY,
    LocalScale,
    Jump,
    LocalJump,
    ShakeRotation,
    AnchorPosition,
    AnchorY,
    Int,
    Sequence,
};

// A part of a sequence, or a gap in it (part == 0). `start` is its place on the timeline, worked
// out when the sequence starts, so that settings given after Append still count.
struct SequencePart {
    enum class Placement { Append, Join, Insert, Interval };
    Placement placement = Placement::Append;
    std::uint32_t part = 0;
    float seconds = 0.0f;  // Insert: the time; Interval: the length
    double start = 0.0;
};

// One tween's whole state, kept in a slot of the service that never moves while it is in use:
// callbacks may add tweens at any time, and the code that called them still holds this.
struct TweenState {
    TweenKind kind = TweenKind::Position;
    std::uint32_t generation = 0;
    bool inUse = false;

    // Life: started once the delay is over; finished once the last loop ended (a sequence's part
    // stays in its sequence after that and is still moved when the sequence plays backwards);
    // dead when killed or its target is gone. A dead tween is never touched again.
    bool started = false;
    bool finished = false;
    bool dead = false;
    std::uint32_t sequence = 0;  // slot of the sequence that owns this tween; 0 = runs by itself
    std::uint64_t createdFrame = 0;
    double elapsed = 0.0;   // time since creation, delay included; kept only by tweens that run by themselves
    double shownAt = -1.0;  // the play time last shown; a tween shown at the same time again is left alone

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;

    // Target: exactly one of these is set for a kind that has one. `owner` is the object the
    // callbacks (and an int tween's getter and setter) work on: the tween dies with it, and runs
    // none of them while it is marked for destruction.
    Ref<Transform> transform;
    Ref<RectTransform> rect;
    ObjectId owner;

    // Values. Scalar kinds keep theirs in x.
    glm::vec3 to{0.0f};
    glm::vec3 from{0.0f};
    glm::vec3 end{0.0f};
    int intTo = 0;
    int intFrom = 0;
    int intEnd = 0;
    std::function<int()> getter;
    std::function<void(int)> setter;

    // Jump.
    float jumpPower = 0.0f;
    int jumps = 1;

    // Shake: offsets in degrees about x, y and z that the rotation passes through, one per
    // segment; the last is zero so the rotation ends where it started.
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> shakeOffsets;

    // Sequence.
    std::vector<SequencePart> parts;
    bool laidOut = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    ObjectId TargetId() const {
        if (transform.Id()) {
            return transform.Id();
        }
        if (rect.Id()) {
            return rect.Id();
        }
        return owner;
    }
};

}  // namespace Tollmere::Platform
