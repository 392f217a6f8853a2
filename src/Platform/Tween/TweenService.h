#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/Tween/TweenState.h"

namespace Tollmere::Platform {

class EngineContext;

class TweenService;

// Lives exactly as long as its service; TweenIds hold it weakly, and a handle finds its service
// through it. Its control block outlives the service while any id still refers to it, so no
// later service can be mistaken for it.
struct TweenServiceStamp {
    TweenService* service = nullptr;
};

// Runs every tween of the engine. Game code starts tweens through Tweens.h and keeps
// TweenHandles; this class is the engine side. Engine::RunFrame advances it in step 5 of every
// frame.
//
// Timing: a tween created during frame N (or between N and N+1) first advances in frame N+1, by
// that frame's scaled time, or unscaled time if it asked for it.
//
// Safety: tweens live in slots that stay put until the end of Update, so callbacks may start and
// kill tweens (their own included) while it runs. A killed tween is not advanced again; one
// started during Update waits for the next frame. A tween whose target is destroyed dies quietly:
// targets are held as Refs and looked up before every use.
class TweenService {
public:
    explicit TweenService(EngineContext& engine);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // A fresh tween in a free slot, to be filled in by its maker (Tweens.cpp).
    [[nodiscard]] TweenState& Create(TweenKind kind, TweenId& id);
    // The tween an id names, while its slot still holds it (it may be dead or finished).
    [[nodiscard]] TweenState* Find(const TweenId& id);
    // The service that made the id, while it lives; else null.
    [[nodiscard]] static TweenService* Owning(const TweenId& id);

    [[nodiscard]] bool IsActive(const TweenId& id);
    void Kill(const TweenId& id, bool complete);
    // Kills every live tween of a target, sequence parts included; returns how many.
    int Kill(ObjectId target, bool complete);
    // Adds a part (or a gap, with part left empty) to a sequence that has not started.
    void AddToSequence(const TweenId& sequence, SequencePart placement, const TweenId& part);

    // Tweens and sequences running by themselves (a sequence's parts are counted with it).
    std::size_t ActiveCount() const;
    // Tweens and sequences made since the service began, parts included: tells a frame that
    // started something from one that only advanced what was running.
    std::uint64_t CreatedCount() const { return _created; }

private:
    // Timing and life (TweenService.cpp).
    void GoTo(TweenState& tween, double time);
    void Complete(TweenState& tween);
    void MarkDead(TweenState& tween);
    bool TargetGone(TweenState& tween);
    void Free(std::uint32_t index);
    void Collect();
    // Per kind (TweenKinds.cpp).
    bool Start(TweenState& tween);
    bool Show(TweenState& tween, float progress);
    // Sequences (TweenSequences.cpp).
    void ShowSequence(TweenState& sequence, float eased);
    void LayOut(TweenState& sequence);
    TweenState& At(std::uint32_t index) { return *_slots[index]; }

    EngineContext& _engine;
    std::shared_ptr<const TweenServiceStamp> _stamp;
    // Slot 0 is never used. Each state is allocated once and reused, so a reference to it stays
    // good while callbacks add slots.
    std::vector<std::unique_ptr<TweenState>> _slots;
    std::vector<std::uint32_t> _freeSlots;
    // Slots of the tweens that run by themselves, in creation order; pruned at the end of Update.
    std::vector<std::uint32_t> _running;
    std::uint64_t _created = 0;
};

}  // namespace Tollmere::Platform
