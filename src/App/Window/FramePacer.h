#pragma once

namespace Tollmere::App {

// Turns real time into whole game frames of a fixed length, so the game runs at the same speed
// whatever the display's refresh rate. Time that arrives faster than frames can be run is
// dropped after `maxCatchUp` frames: after a stall the game slows for a moment instead of
// racing to catch up.
class FramePacer {
public:
    explicit FramePacer(double frameSeconds = 1.0 / 60.0, int maxCatchUp = 3)
        : _frameSeconds(frameSeconds), _maxCatchUp(maxCatchUp) {}

    // Adds real time and returns the number of frames to run now (0 to maxCatchUp).
    int Advance(double realSeconds);
    // A turn ran `run` frames where Advance said `due` (a new scene's first frame is run and
    // shown at once, ahead of time or before the rest): the frames run ahead are taken off the
    // next turns and those left are run in them, so the game keeps real time.
    void Reconcile(int due, int run) { _accumulated += static_cast<double>(due - run) * _frameSeconds; }
    // How long until the next frame is due, `sinceAdvance` real seconds after the last Advance
    // (the time the turn itself took); 0 when one is due already.
    double SecondsUntilNextFrame(double sinceAdvance = 0.0) const;

    // A frame counts as due this close to its time: display and timer jitter would otherwise
    // make a frame that arrives a hair early wait a whole turn and then run two at once.
    static constexpr double kTolerance = 0.001;

private:
    double _frameSeconds;
    int _maxCatchUp;
    double _accumulated = 0.0;
};

}  // namespace Tollmere::App
