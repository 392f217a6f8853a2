#include "Platform/Tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/ShakePath.h"

namespace Tollmere::Platform {

namespace {

// Frame steps are summed in floating point; a tween whose time is this close to its end counts as
// there, as waits do.
constexpr double kTimeTolerance = 1e-6;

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

// Whether the tween's owner may still be called: none, or alive and not marked for destruction.
bool OwnerCallable(const TweenState& tween) {
    if (!tween.owner) {
        return true;
    }
    const Object* owner = Object::Lookup(tween.owner);
    return owner && !owner->IsDestroying();
}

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

int LoopCount(const TweenState& tween) {
    return std::max(tween.loops, 1);
}
bool Endless(const TweenState& tween) {
    return tween.loops < 0;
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

// Height of a jump arc at linear progress t: one parabola per jump, zero at every landing.
float JumpHeight(float power, int jumps, float t) {
    const float along = t * static_cast<float>(jumps);
    const float phase = along - std::floor(along);
    return power * 4.0f * phase * (1.0f - phase);
}

}  // namespace

TweenService::TweenService(Engine& engine)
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

void TweenService::ShowSequence(TweenState& sequence, float eased) {
    const double time = static_cast<double>(eased) * sequence.duration;
    // By index: the list is fixed once the sequence has started, but a part's callback may add
    // slots, which is harmless, or kill the sequence, which ends the walk.
    for (std::size_t index = 0; index < sequence.parts.size(); ++index) {
        const SequencePart& placed = sequence.parts[index];
        if (placed.part == 0) {
            continue;
        }
        TweenState& part = At(placed.part);
        if (part.dead || TargetGone(part)) {
            continue;
        }
        GoTo(part, time - placed.start);
        if (sequence.dead) {
            return;
        }
    }
}

// Places the parts on the timeline: Append after everything so far, Join with the last Append,
// Insert at its time, an interval after everything so far.
void TweenService::LayOut(TweenState& sequence) {
    double length = 0.0;
    double lastAppend = 0.0;
    for (SequencePart& placed : sequence.parts) {
        double span = 0.0;
        if (placed.part != 0) {
            TweenState& part = At(placed.part);
            if (part.kind == TweenKind::Sequence && !part.laidOut) {
                LayOut(part);
            }
            if (Endless(part)) {
                _engine.GetLog().Write(
                    "A tween with endless loops was put in a sequence; it plays once there.");
                part.loops = 1;
            }
            span = static_cast<double>(part.delay) + static_cast<double>(part.duration) * LoopCount(part);
        }
        switch (placed.placement) {
            case SequencePart::Placement::Append:
                placed.start = length;
                lastAppend = length;
                break;
            case SequencePart::Placement::Join:
                placed.start = lastAppend;
                break;
            case SequencePart::Placement::Insert:
                placed.start = std::max(0.0f, placed.seconds);
                break;
            case SequencePart::Placement::Interval:
                placed.start = length;
                lastAppend = length;
                span = std::max(0.0f, placed.seconds);
                break;
        }
        length = std::max(length, placed.start + span);
    }
    sequence.duration = static_cast<float>(length);
    sequence.laidOut = true;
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

void TweenService::AddToSequence(const TweenId& sequenceId, SequencePart placement, const TweenId& partId) {
    TweenState* sequence = Find(sequenceId);
    if (!sequence || sequence->dead || sequence->kind != TweenKind::Sequence) {
        _engine.GetLog().Write("A part was added to a sequence that no longer runs; it was left out.");
        return;
    }
    if (sequence->started || sequence->elapsed > 0.0) {
        _engine.GetLog().Write("A part was added to a sequence that has already started; it was left out.");
        return;
    }
    if (placement.placement != SequencePart::Placement::Interval) {
        TweenState* part = Find(partId);
        if (!part || part->dead || part->finished) {
            _engine.GetLog().Write("A tween that no longer runs was added to a sequence; it was left out.");
            return;
        }
        if (part->started || part->elapsed > 0.0 || part->sequence != 0) {
            _engine.GetLog().Write(
                "A tween that had already started or belongs to a sequence was added to another; it was left "
                "out.");
            return;
        }
        for (std::uint32_t above = sequenceId.index; above != 0; above = At(above).sequence) {
            if (above == partId.index) {
                _engine.GetLog().Write("A sequence was added to itself; it was left out.");
                return;
            }
        }
        part->sequence = sequenceId.index;
        placement.part = partId.index;
    } else {
        placement.part = 0;
    }
    sequence->parts.push_back(placement);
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
