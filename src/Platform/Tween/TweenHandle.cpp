/*
 * Carries calls on handles through to the tween service. A handle holds only an id, so each setter
 * looks the tween up, writes to its state if it still runs, and returns the handle either way.
 * Sequence methods pass their parts to the service, which checks them and places them on the
 * timeline once the sequence starts.
 */
#include "Platform/Tween/TweenHandle.h"

#include <algorithm>

#include "Platform/Core/Assert.h"
#include "Platform/Tween/TweenService.h"

namespace Tollmere::Platform {

namespace {

// The tween a handle names while it still runs; null once it has ended, been killed or lost its
// target, and for handles of another engine's service.
TweenState* Running(const TweenId& id) {
    // Looked up afresh on every call: the slot is reset and may be reused after the tween ends, so
    // the pointer must not be kept.
    TweenService* service = TweenService::Owning(id);
    TweenState* tween = service ? service->Find(id) : nullptr;
    return tween && !tween->dead && !tween->finished ? tween : nullptr;
}

void Add(const TweenId& sequence, SequencePart::Placement placement, float seconds, const TweenId& part) {
    if (TweenService* service = TweenService::Owning(sequence)) {
        // The two zeros are filled in later: AddToSequence sets the part's slot and LayOut its
        // start time.
        service->AddToSequence(sequence, SequencePart{placement, 0, seconds, 0.0}, part);
    }
}

// Callbacks of one tween share one owner: a second one would leave the first's callbacks to run
// for an object that may be gone.
bool TakeOwner(TweenState& tween, const Object& owner) {
    if (!TOLLMERE_CHECK(!tween.owner || tween.owner == owner.Id(),
                        "a tween's callbacks all belong to one owner")) {
        return false;
    }
    // From here on the tween depends on this object, and the service marks it dead once the owner
    // can no longer be found.
    tween.owner = owner.Id();
    return true;
}

}  // namespace

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
    if (TweenState* tween = Running(_id)) {
        tween->ease = ease;
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
    if (TweenState* tween = Running(_id)) {
        // NaN fails the comparison too and becomes no delay.
        tween->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
    if (TweenState* tween = Running(_id)) {
        // Leaves only -1 or a count of at least 1: 0 becomes 1, and -3 becomes -1.
        tween->loops = count < 0 ? -1 : std::max(count, 1);
        tween->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetUnscaled(bool unscaled) {
    if (TweenState* tween = Running(_id)) {
        // Time is added up step by step, so a switch while running affects only later steps and
        // causes no jump.
        tween->unscaled = unscaled;
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
    if (TweenState* tween = Running(_id)) {
        // Read once in Start to work out the end value; a later change does not move it.
        tween->relative = relative;
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnStart(const Object& owner, std::function<void()> callback) {
    if (TweenState* tween = Running(_id); tween && TakeOwner(*tween, owner)) {
        tween->onStart = std::move(callback);
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(const Object& owner, std::function<void()> callback) {
    if (TweenState* tween = Running(_id); tween && TakeOwner(*tween, owner)) {
        tween->onUpdate = std::move(callback);
    }
    return Me();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(const Object& owner, std::function<void()> callback) {
    if (TweenState* tween = Running(_id); tween && TakeOwner(*tween, owner)) {
        // The tween is marked finished before this callback runs, so setters called on it from
        // inside do nothing.
        tween->onComplete = std::move(callback);
    }
    return Me();
}

template <class Self>
bool TweenSettings<Self>::IsActive() const {
    // A tween still waiting out its delay counts as active.
    return Running(_id) != nullptr;
}

template <class Self>
void TweenSettings<Self>::Kill(bool complete) {
    if (TweenService* service = TweenService::Owning(_id)) {
        // Only marks the tween dead; its slot is freed at the end of an update, so a callback may
        // kill its own tween.
        service->Kill(_id, complete);
    }
}

// The member definitions are in this source file, so each handle type needs its instantiation here
// to link.
template class TweenSettings<TweenHandle>;
template class TweenSettings<TweenSequence>;

TweenSequence& TweenSequence::Append(TweenHandle part) {
    // After a 1 s Append and a 2 s Join, the next Append starts at 2 s.
    Add(_id, SequencePart::Placement::Append, 0.0f, part.Id());
    return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle part) {
    Add(_id, SequencePart::Placement::Join, 0.0f, part.Id());
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, TweenHandle part) {
    Add(_id, SequencePart::Placement::Insert, atSeconds, part.Id());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // An interval has no part, hence the default id. It also moves the point Join uses: after a 1
    // s Append and a 0.5 s interval, a Join starts at 1 s, together with the interval.
    Add(_id, SequencePart::Placement::Interval, seconds, TweenId{});
    return *this;
}

}  // namespace Tollmere::Platform
