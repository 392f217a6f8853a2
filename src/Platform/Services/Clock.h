#pragma once

namespace Tollmere::Platform {

// The wall clock, for what depends on the date (offline earnings, daily rewards). Game time comes
// from the frame count, never from here. Behind an interface so tests and the driver can set it.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the Unix epoch (UTC), with a fraction.
    virtual double Now() const = 0;
};

class SystemClock : public Clock {
public:
    double Now() const override;
};

// Stands still until told to move.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start) : _now(start) {}
    void Set(double epochSeconds) { _now = epochSeconds; }
    void Advance(double seconds) { _now += seconds; }
    double Now() const override { return _now; }

private:
    double _now;
};

}  // namespace Tollmere::Platform
