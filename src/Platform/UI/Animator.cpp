/*
 * Drives an object's local scale from a clip function, frame by frame. A trigger only leaves an id
 * in _pendingTrigger; OnFrame hands it to Start, later frames advance _clipTime and call
 * ApplyPose, and Stop ends the clip. All three share _restScale, so it must be captured before the
 * first pose is written.
 */
#include "Platform/UI/Animator.h"

#include <cstdint>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Where char is signed, a byte above 127 would sign-extend without the cast and change the
        // upper hash bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::RegisterClip(int triggerId, AnimatorClip clip) {
    if (!clip.scaleAt) {
        Context().GetLog().Write("The animator clip \"" + clip.name +
                                 "\" has no scale function, so it was not registered.");
        return;
    }
    _clips.insert_or_assign(triggerId, std::move(clip));
}

std::string Animator::CurrentClip() const {
    if (!_playingId) {
        return {};
    }
    const auto found = _clips.find(*_playingId);
    return found != _clips.end() ? found->second.name : std::string();
}

void Animator::OnFrame() {
    if (!enabled) {
        return;
    }
    if (_pendingTrigger) {
        const int id = *_pendingTrigger;
        _pendingTrigger.reset();
        Start(id);
        return;
    }
    if (!_playingId) {
        return;
    }
    _clipTime += Context().Clock().deltaTime;
    const auto found = _clips.find(*_playingId);
    // The end is checked before posing: a 0.3 s clip at 0.29 s plus a 0.02 s frame goes straight
    // to the resting scale, so scaleAt never gets a fraction above 1.
    if (found == _clips.end() || _clipTime >= found->second.duration) {
        Stop();
        return;
    }
    ApplyPose();
}

void Animator::OnDeactivate() {
    _pendingTrigger.reset();
    if (_playingId) {
        Stop();
    }
}

void Animator::Start(int triggerId) {
    if (!_clips.contains(triggerId)) {
        Context().GetLog().Write("The animator on \"" + GetSceneObject().Name() + "\" got trigger " +
                                 std::to_string(triggerId) + ", which has no clip; it was ignored.");
        return;
    }
    // A clip cut short leaves the object mid-pose; the resting scale is the one before it.
    if (!_playingId) {
        _restScale = GetTransform().LocalScale();
    }
    _playingId = triggerId;
    _clipTime = 0.0f;
    ApplyPose();
}

void Animator::Stop() {
    _playingId.reset();
    _clipTime = 0.0f;
    GetTransform().SetLocalScale(_restScale);
}

void Animator::ApplyPose() {
    const AnimatorClip& clip = _clips.at(*_playingId);
    // Without a positive duration the clip shows its end pose instead of dividing by zero.
    const float fraction = clip.duration > 0.0f ? _clipTime / clip.duration : 1.0f;
    GetTransform().SetLocalScale(clip.scaleAt(fraction, _restScale));
}

}  // namespace Tollmere::Platform
