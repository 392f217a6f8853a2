/*
 * Turns a source's fields into play requests for the engine's device and keeps the returned voice,
 * so that Stop, IsPlaying and OnFrame act on that sound. The wish to loop is held apart from the
 * voice: switching the channel off drops the voice but not the wish, and OnFrame uses the wish to
 * start the clip again.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>

#include "Platform/Audio/AudioChannelKeys.h"
#include "Platform/Core/EngineContext.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::Platform {

bool AudioSource::ChannelIsOn() const {
    return Context().Store().GetInt(isMusic ? kMusicOnKey : kSoundOnKey, 1) != 0;
}

AudioPlayRequest AudioSource::Request(std::shared_ptr<const AudioClip> what, float volumeScale,
                                      bool looping) const {
    AudioPlayRequest request;
    request.clip = std::move(what);
    request.volume = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    // A pitch of zero would never end; below a sixteenth it is inaudible anyway.
    request.pitch = std::clamp(pitch, 1.0f / 16.0f, 16.0f);
    request.loop = looping;
    request.channel = isMusic ? AudioChannel::Music : AudioChannel::Sound;
    return request;
}

void AudioSource::Play() {
    // Must come before the wish is recorded, since Stop clears it.
    Stop();
    if (!clip) {
        return;
    }
    // Set even when the channel is off, so that OnFrame can start the loop once it is switched on.
    _wantsLoop = loop;
    if (ChannelIsOn()) {
        _voice = AudioService::Device(Context()).Play(Request(clip, 1.0f, loop));
    }
}

void AudioSource::Stop() {
    _wantsLoop = false;
    if (_voice) {
        AudioService::Device(Context()).Stop(_voice);
        _voice = 0;
    }
}

bool AudioSource::IsPlaying() const {
    return _voice && AudioService::Device(Context()).IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (oneShot && ChannelIsOn()) {
        AudioService::Device(Context()).Play(Request(std::move(oneShot), volumeScale, false));
    }
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnFrame() {
    // A sound played once leaves the wish false, so switching its channel off does not cut it
    // short.
    if (!_wantsLoop || !clip) {
        return;
    }
    const bool on = ChannelIsOn();
    if (!on && _voice) {
        AudioService::Device(Context()).Stop(_voice);
        _voice = 0;
    } else if (on && !_voice) {
        _voice = AudioService::Device(Context()).Play(Request(clip, 1.0f, true));
    }
}

}  // namespace Tollmere::Platform
