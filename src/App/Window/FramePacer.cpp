#include "App/Window/FramePacer.h"

#include <algorithm>

namespace Tollmere::App {

int FramePacer::Advance(double realSeconds) {
    // A clock that stepped backwards or a long suspension is no reason to run a burst.
    _accumulated += std::clamp(realSeconds, 0.0, 1.0);
    int frames = 0;
    while (_accumulated >= _frameSeconds - kTolerance && frames < _maxCatchUp) {
        _accumulated -= _frameSeconds;
        ++frames;
    }
    if (_accumulated >= _frameSeconds - kTolerance) {
        // Behind by more than the catch-up allows: the frames just run count as on time.
        _accumulated = 0.0;
    }
    return frames;
}

double FramePacer::SecondsUntilNextFrame(double sinceAdvance) const {
    return std::max(0.0, _frameSeconds - kTolerance - _accumulated - std::max(0.0, sinceAdvance));
}

}  // namespace Tollmere::App
