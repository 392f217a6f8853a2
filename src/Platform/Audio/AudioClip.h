#pragma once

#include <string>
#include <vector>

namespace Tollmere::Platform {

// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are made once and
// shared (std::shared_ptr<const AudioClip>), so a playing sound never outlives its samples.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)),
          _sampleRate(sampleRate > 0 ? sampleRate : 1),
          _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    double DurationSeconds() const { return static_cast<double>(_samples.size()) / _sampleRate; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

}  // namespace Tollmere::Platform
