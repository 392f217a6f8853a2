#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "Platform/Core/Object.h"
#include "Platform/Tween/Ease.h"

namespace Tollmere::Platform {

// How a looping tween goes round: Restart jumps back to the start value at every loop; Yoyo plays
// every second loop backwards, so an odd loop count ends on the end value and an even one on the
// start value.
enum class LoopType { Restart, Yoyo };

// Stands for one tween service while it lives; ids hold it weakly (TweenService.h).
struct TweenServiceStamp;

// Identity of one tween: the service that made it, its slot, and the slot's generation. Slot 0 is
// never used, so a default id names no tween. A slot's generation changes when it is reused, so
// an id kept past its tween's end never reaches the tween that takes the slot next. The service
// is held as a weak reference to its stamp: an id kept past its engine can never name another
// engine's tweens, even one in the same slot with the same generation, and nothing needs to be
// counted across the process to tell services apart.
struct TweenId {
    std::weak_ptr<const TweenServiceStamp> service;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    // Whether the id was made by the service that owns this stamp.
    bool MadeBy(const std::shared_ptr<const TweenServiceStamp>& stamp) const {
        return !service.owner_before(stamp) && !stamp.owner_before(service);
    }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        return a.index == b.index && a.generation == b.generation && !a.service.owner_before(b.service) &&
               !b.service.owner_before(a.service);
    }
};

// The settings every tween and sequence has. A handle is a plain value, safe to keep and to copy:
// once its tween has ended, been killed or lost its target, the setters do nothing and IsActive
// is false. Each setter returns the handle, so settings chain:
//     Tweens::LocalMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::InSine).SetDelay(0.1f);
// Start values, relative ends and delays are read when the tween starts (after its delay); ease,
// loops and callbacks may change while it runs.
template <class Self>
class TweenSettings {
public:
    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // count: how many times the tween plays (1 = once), or -1 for no end.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // On unscaled time the tween runs while the time scale is 0 (interface and shows that
    // stop the game's time). Inside a sequence only the sequence's own setting counts.
    Self& SetUnscaled(bool unscaled = true);
    // The end value becomes start + the given value, with the start read when the tween starts.
    Self& SetRelative(bool relative = true);

    // OnStart runs once, when the delay is over; OnUpdate after every change of the value;
    // OnComplete once, when the last loop ends (or when the tween is killed with completion).
    // Callbacks may start and kill tweens, this one included. `owner` is the engine object the
    // callback works on (usually the component that sets it): the tween dies with it and runs
    // no callback once it is marked for destruction. A tween has one owner for all its callbacks.
    Self& OnStart(const Object& owner, std::function<void()> callback);
    Self& OnUpdate(const Object& owner, std::function<void()> callback);
    Self& OnComplete(const Object& owner, std::function<void()> callback);

    // Not yet completed, killed or dead with its target.
    [[nodiscard]] bool IsActive() const;
    // complete = jump to the end state and run OnComplete first (OnStart too if it had not run).
    void Kill(bool complete = false);

    [[nodiscard]] const TweenId& Id() const { return _id; }

protected:
    TweenSettings() = default;
    explicit TweenSettings(TweenId id) : _id(std::move(id)) {}

    TweenId _id;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenSettings(std::move(id)) {}
};

// A timeline of tweens that plays as one: Append places a tween after everything so far, Join
// runs it together with the most recently appended one, Insert places it at a time. The
// sequence's ease reshapes its whole timeline; an ease that overshoots (OutBack) holds the parts
// at their ends rather than pushing them past. A part must be added in the call that made it,
// before it has run, and parts can only be added before the sequence starts. A part keeps its own
// ease and delay (a delay postpones it within the timeline); a part with endless loops plays once.
class TweenSequence : public TweenSettings<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : TweenSettings(std::move(id)) {}

    TweenSequence& Append(TweenHandle part);
    TweenSequence& Join(TweenHandle part);
    TweenSequence& Insert(float atSeconds, TweenHandle part);
    TweenSequence& AppendInterval(float seconds);

    // Lets a sequence be kept as a plain handle or nested in another sequence.
    operator TweenHandle() const { return TweenHandle(_id); }
};

}  // namespace Tollmere::Platform
