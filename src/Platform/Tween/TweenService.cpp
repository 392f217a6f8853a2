// The tween service's slots and handles, and the timing every tween runs by: delay, loops,
// callbacks, completion and kills. What each kind does to its target is in TweenKinds.cpp, how
// sequences place and show their parts in TweenSequences.cpp.
#include "Platform/Tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/Core/EngineContext.h"
#include "Platform/Tween/TweenRules.h"

namespace Tollmere::Platform {

namespace {

using TweenRules::Endless;
using TweenRules::LoopCount;
using TweenRules::OwnerCallable;

// Frame steps are summed in floating point; a tween whose time is this close to its end counts as
// there, as waits do.
constexpr double kTimeTolerance = 1e-6;

// The callback is moved out while it runs: it may replace itself (through its handle), which
// would otherwise destroy the function that is running.
void Call(const TweenState& tween, std::function<void()>& callback) {
    if (!callback || !OwnerCallable(tween)) {
        return;
    }
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    if (!callback) {
        callback = std::move(running);
    }
}

// The progress at which the last loop leaves the tween.
float FinalProgress(const TweenState& tween) {
    if (!Endless(tween) && tween.loopType == LoopType::Yoyo && tween.loops % 2 == 0) {
        return 0.0f;
    }
    return 1.0f;
}

float ProgressAt(const TweenState& tween, double playTime) {
    const double length = tween.duration;
    if (length <= 0.0) {
        return 1.0f;
    }
    const double loops = playTime / length;
    if (tween.loops == 1) {
        return std::min(static_cast<float>(loops), 1.0f);
    }
    const double loop = std::floor(loops);
    const float progress = std::clamp(static_cast<float>(loops - loop), 0.0f, 1.0f);
    const bool backwards = tween.loopType == LoopType::Yoyo && static_cast<std::int64_t>(loop) % 2 == 1;
    return backwards ? 1.0f - progress : progress;
}

}  // namespace

TweenService::TweenService(EngineContext& engine)
    : _engine(engine), _stamp(std::make_shared<const TweenServiceStamp>(TweenServiceStamp{this})) {
    _slots.emplace_back();  // slot 0: no tween
}

TweenService::~TweenService() = default;

TweenService* TweenService::Owning(const TweenId& id) {
    if (id.index == 0) {
        return nullptr;
    }
    const std::shared_ptr<const TweenServiceStamp> stamp = id.service.lock();
    return stamp ? stamp->service : nullptr;
}

TweenState& TweenService::Create(TweenKind kind, TweenId& id) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<TweenState>());
        // Freeing a finished tween then never allocates, in whatever quiet frame it ends.
        _freeSlots.reserve(_slots.capacity());
    }
    TweenState& tween = At(index);
    tween.inUse = true;
    tween.kind = kind;
    tween.createdFrame = _engine.Clock().frame;
    ++_created;
    _running.push_back(index);
    id = TweenId{_stamp, index, tween.generation};
    return tween;
}

TweenState* TweenService::Find(const TweenId& id) {
    if (id.index == 0 || id.index >= _slots.size() || !id.MadeBy(_stamp)) {
        return nullptr;
    }
    TweenState& tween = At(id.index);
    return tween.inUse && tween.generation == id.generation ? &tween : nullptr;
}

bool TweenService::IsActive(const TweenId& id) {
    const TweenState* tween = Find(id);
    return tween && !tween->dead && !tween->finished;
}

std::size_t TweenService::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_running.begin(), _running.end(), [&](std::uint32_t index) {
        const TweenState& tween = *_slots[index];
        return tween.inUse && !tween.dead && !tween.finished && tween.sequence == 0;
    }));
}

void TweenService::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    const std::uint64_t frame = _engine.Clock().frame;
    // Only the tweens that existed when the update began; those started by callbacks are
    // appended behind and wait for the next frame. Targets are checked where they are used
    // (Start, Show), once per tween.
    const std::size_t count = _running.size();
    for (std::size_t position = 0; position < count; ++position) {
        TweenState& tween = At(_running[position]);
        if (!tween.inUse || tween.dead || tween.finished || tween.sequence != 0 ||
            tween.createdFrame == frame) {
            continue;
        }
        tween.elapsed += tween.unscaled ? unscaledDeltaTime : scaledDeltaTime;
        GoTo(tween, tween.elapsed);
    }
    Collect();
}

bool TweenService::TargetGone(TweenState& tween) {
    bool gone = false;
    if (tween.transform.Id()) {
        gone = !tween.transform;
    } else if (tween.rect.Id()) {
        gone = !tween.rect;
    }
    if (tween.owner && Object::Lookup(tween.owner) == nullptr) {
        gone = true;
    }
    if (gone) {
        MarkDead(tween);
    }
    return gone;
}

// Shows the tween at `time` seconds after its creation (delay included) and runs its callbacks.
void TweenService::GoTo(TweenState& tween, double time) {
    if (tween.dead) {
        return;
    }
    if (!tween.started) {
        if (time < tween.delay - kTimeTolerance) {
            return;
        }
        if (!Start(tween)) {
            return;
        }
        Call(tween, tween.onStart);
        if (tween.dead) {
            return;
        }
    }
    double playTime = std::max(0.0, time - tween.delay);
    bool atEnd = false;
    if (!Endless(tween)) {
        const double total = static_cast<double>(tween.duration) * LoopCount(tween);
        atEnd = playTime >= total - kTimeTolerance;
        playTime = std::min(playTime, total);
    }
    if (playTime == tween.shownAt) {
        return;  // nothing changed: time stood still, or a finished part is still past its end
    }
    tween.shownAt = playTime;
    if (!Show(tween, atEnd ? FinalProgress(tween) : ProgressAt(tween, playTime))) {
        return;
    }
    Call(tween, tween.onUpdate);
    if (tween.dead) {
        return;
    }
    if (atEnd && !tween.finished) {
        tween.finished = true;
        Call(tween, tween.onComplete);
    }
}

void TweenService::Complete(TweenState& tween) {
    if (tween.dead || tween.finished || TargetGone(tween)) {
        return;
    }
    if (!tween.started) {
        if (!Start(tween)) {
            return;
        }
        Call(tween, tween.onStart);
        if (tween.dead) {
            return;
        }
    }
    if (tween.kind == TweenKind::Sequence) {
        for (std::size_t index = 0; index < tween.parts.size(); ++index) {
            if (const std::uint32_t part = tween.parts[index].part; part != 0) {
                Complete(At(part));
                if (tween.dead) {
                    return;
                }
            }
        }
    }
    tween.shownAt = Endless(tween) ? -1.0 : static_cast<double>(tween.duration) * LoopCount(tween);
    if (!Show(tween, FinalProgress(tween))) {
        return;
    }
    Call(tween, tween.onUpdate);
    if (tween.dead || tween.finished) {
        return;
    }
    tween.finished = true;
    Call(tween, tween.onComplete);
}

void TweenService::MarkDead(TweenState& tween) {
    if (tween.dead) {
        return;
    }
    tween.dead = true;
    for (const SequencePart& placed : tween.parts) {
        if (placed.part != 0) {
            MarkDead(At(placed.part));
        }
    }
}

void TweenService::Kill(const TweenId& id, bool complete) {
    TweenState* tween = Find(id);
    if (!tween || tween->dead) {
        return;
    }
    if (complete) {
        Complete(*tween);
    }
    MarkDead(*tween);
}

int TweenService::Kill(ObjectId target, bool complete) {
    if (!target) {
        return 0;
    }
    // The matches are gathered first: completion callbacks may start tweens of the same target,
    // and those are not part of this kill. Slots are not freed before the end of Update, so the
    // gathered ones stay what they were.
    std::vector<std::uint32_t> matches;
    for (std::uint32_t index = 1; index < _slots.size(); ++index) {
        const TweenState& tween = At(index);
        if (tween.inUse && !tween.dead && !tween.finished && tween.TargetId() == target) {
            matches.push_back(index);
        }
    }
    int killed = 0;
    for (std::uint32_t index : matches) {
        TweenState& tween = At(index);
        if (tween.dead) {
            continue;  // went with a sequence killed just before, or a callback killed it
        }
        ++killed;
        if (complete) {
            Complete(tween);
        }
        MarkDead(tween);
    }
    return killed;
}

void TweenService::Free(std::uint32_t index) {
    TweenState& tween = At(index);
    if (!tween.inUse) {
        return;
    }
    for (const SequencePart& placed : tween.parts) {
        if (placed.part != 0) {
            Free(placed.part);
        }
    }
    const std::uint32_t generation = tween.generation;
    tween = TweenState{};
    tween.generation = generation + 1;
    _freeSlots.push_back(index);
}

// Runs after every update, when no callback is on the stack: frees what has ended and drops the
// tweens that now belong to a sequence.
void TweenService::Collect() {
    std::size_t kept = 0;
    for (std::size_t position = 0; position < _running.size(); ++position) {
        const std::uint32_t index = _running[position];
        TweenState& tween = At(index);
        if (!tween.inUse || tween.sequence != 0) {
            continue;
        }
        if (tween.dead || tween.finished) {
            Free(index);
            continue;
        }
        _running[kept++] = index;
    }
    _running.resize(kept);
}

}  // namespace Tollmere::Platform
