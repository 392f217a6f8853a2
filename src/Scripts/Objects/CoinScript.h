#pragma once

#include "Platform/Audio/AudioSource.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Scripts::Objects {

// One coin of a collection burst: it appears at a random spot of the lower right, waits a
// moment, flies to the money icon ("CoinImage"), ticks and goes. It adds no money.
class CoinScript : public Platform::Behaviour {
public:
    int earnValue = 1;

    static constexpr const char* kTargetName = "CoinImage";

    void OnCreate() override;
    void OnFirstFrame() override;

    void MoveToTarget(float time);
    void SetMoney();

    // Where the flight was sent and how long it lasts; for tests.
    float FlightSeconds() const { return _flightSeconds; }
    float LatencySeconds() const { return _latencySeconds; }

private:
    Platform::Routine Latency();

    Platform::Ref<Platform::RectTransform> _target;
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::AudioSource> _source;
    float _latencySeconds = 0.0f;
    float _flightSeconds = 0.0f;
};

}  // namespace Tollmere::Scripts::Objects
