#include "Platform/Audio/SdlMixerAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Content/GameClips.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {
namespace {

// SDL's dummy audio driver plays into nothing at real speed: enough to see the mixer's channel
// bookkeeping without a sound card. Skipped in the sanitizer build, where LeakSanitizer reports
// SDL's own allocations.
class SdlMixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
        GTEST_SKIP() << "SDL's audio thread is not checked under the sanitizers";
#endif
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = SdlMixerAudioDevice::Open(log);
        ASSERT_TRUE(device) << "the dummy audio driver should always open";
    }

    Log log;
    std::unique_ptr<SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerAudioDeviceTest, VoicesPlayUntilStoppedAndAStaleVoiceStopsNothing) {
    AudioPlayRequest loop{Content::GameClips::Get().coinTick, 0.5f, 1.0f, true, AudioChannel::Music};
    const AudioVoice first = device->Play(loop);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(device->IsPlaying(first));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));

    // The freed channel is taken again; the old voice id must not reach the new sound.
    const AudioVoice second = device->Play(loop);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
}

TEST_F(SdlMixerAudioDeviceTest, WhenEveryChannelIsBusyANewSoundIsDropped) {
    AudioPlayRequest loop{Content::GameClips::Get().winJingle, 0.1f, 1.0f, true, AudioChannel::Sound};
    for (int i = 0; i < SdlMixerAudioDevice::kChannels; ++i) {
        ASSERT_NE(device->Play(loop), 0u) << "channel " << i;
    }
    EXPECT_EQ(device->Play(loop), 0u);
    EXPECT_EQ(device->Play(AudioPlayRequest{}), 0u) << "no clip, no voice";
}

}  // namespace
}  // namespace Tollmere::Platform
