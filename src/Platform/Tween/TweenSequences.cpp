// Sequences: parts placed on one timeline, shown together at the sequence's time, and the checks
// that keep a part in at most one sequence that has not started.
#include <algorithm>
#include <cstdint>

#include "Platform/Core/EngineContext.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/TweenRules.h"
#include "Platform/Tween/TweenService.h"

namespace Tollmere::Platform {

using TweenRules::Endless;
using TweenRules::LoopCount;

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

}  // namespace Tollmere::Platform
