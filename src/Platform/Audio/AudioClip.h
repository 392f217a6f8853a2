#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Tollmere::Platform {

// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are made once and
// shared (std::shared_ptr<const AudioClip>), so a playing sound never outlives its samples.
//
// A clip may be given the recipe of its samples instead of the samples: they are then made the
// first time they are read, once, whichever thread reads first. A game that never plays a
// sound (headless, the driver) never pays for making it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)),
          _sampleRate(sampleRate > 0 ? sampleRate : 1),
          _samples(std::move(samples)) {}
    AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> recipe)
        : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 1), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const {
        std::call_once(_made, [this] {
            if (_recipe) {
                _samples = _recipe();
                _recipe = nullptr;
            }
        });
        return _samples;
    }
    double DurationSeconds() const { return static_cast<double>(Samples().size()) / _sampleRate; }

private:
    std::string _name;
    int _sampleRate;
    mutable std::vector<float> _samples;
    mutable std::function<std::vector<float>()> _recipe;
    mutable std::once_flag _made;
};

}  // namespace Tollmere::Platform
