#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/UI/AnimatorClip.h"

namespace Tollmere::Platform {

// Plays procedural clips on its object when triggered. Triggers are ids made from names with
// StringToHash, and each id has at most one clip registered for it. A trigger set now starts
// its clip at the animator's next OnFrame (time 0 there); the clip then advances by the game's
// scaled frame time, so a paused game pauses it. A new trigger restarts from the current
// clip's resting scale, so triggers in quick succession do not creep. While the animator is
// not enabled, a set trigger waits; deactivating the object stops the clip and puts the
// resting scale back.
class Animator : public Component {
public:
    bool enabled = true;

    // A stable 32-bit hash of the name (FNV-1a), the same in every run.
    static int StringToHash(std::string_view name);

    void RegisterClip(int triggerId, AnimatorClip clip);
    void RegisterClip(std::string_view triggerName, AnimatorClip clip) {
        RegisterClip(StringToHash(triggerName), std::move(clip));
    }
    void SetTrigger(int id) { _pendingTrigger = id; }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger() { _pendingTrigger.reset(); }

    bool IsPlaying() const { return _playingId.has_value(); }
    // The name of the clip playing now; empty when none is.
    std::string CurrentClip() const;
    // Seconds since the current clip began; 0 when none is playing.
    float ClipTime() const { return _playingId ? _clipTime : 0.0f; }

    void OnFrame() override;
    void OnDeactivate() override;

private:
    void Start(int triggerId);
    void Stop();
    void ApplyPose();

    std::map<int, AnimatorClip> _clips;
    std::optional<int> _pendingTrigger;
    std::optional<int> _playingId;
    float _clipTime = 0.0f;
    glm::vec3 _restScale{1.0f};
};

}  // namespace Tollmere::Platform
