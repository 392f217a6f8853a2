/*
 * Checks how an audio source turns its settings and the player's sound and music switches into
 * requests to the audio device. The fixture installs a recording device in the engine, MakeSource
 * builds a source on either channel, and the tests read back the recorded requests. The switches
 * are set through the store inherited from the engine fixture.
 */
#include "Platform/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include "Content/GameClips.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

class AudioSourceTest : public Testing::EngineFixture {
protected:
    AudioSourceTest() { GetEngine().InstallAudioDevice(&device); }
    // The device is a member, so it is destroyed before the base fixture; taking it out here keeps
    // the engine from holding a pointer to a dead device.
    ~AudioSourceTest() override { GetEngine().InstallAudioDevice(nullptr); }

    // The pointer is filled inside the callback, so this relies on Build running it before
    // returning.
    AudioSource& MakeSource(bool music, bool looping) {
        AudioSource* made = nullptr;
        Build([&](Scene& scene) {
            made = &scene.CreateObject(music ? "Music" : "Sound").AddComponent<AudioSource>();
            made->clip = Content::GameClips::Get().coinTick;
            made->isMusic = music;
            made->loop = looping;
        });
        return *made;
    }

    RecordingAudioDevice device;
};

TEST_F(AudioSourceTest, PlaysItsClipWithPitchAndVolumeOnItsChannel) {
    AudioSource& source = MakeSource(false, false);
    source.pitch = 1.5f;
    source.volume = 2.0f;  // beyond full: clamped
    source.Play();
    source.PlayOneShot(Content::GameClips::Get().starChime, 0.5f);
    ASSERT_EQ(device.PlayedSounds().size(), 2u);
    const AudioPlayRequest& first = device.PlayedSounds()[0].request;
    EXPECT_EQ(first.clip, Content::GameClips::Get().coinTick);
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    EXPECT_EQ(first.channel, AudioChannel::Sound);
    EXPECT_EQ(device.PlayedSounds()[1].request.clip, Content::GameClips::Get().starChime);
    // The source's 2.0 times the one-shot's 0.5 gives 1.0. Clamping the source's volume before
    // scaling would give 0.5 and fail here.
    EXPECT_FLOAT_EQ(device.PlayedSounds()[1].request.volume, 1.0f);
    // The one-shot leaves the source's own sound playing.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, EachSwitchMutesOnlyItsOwnChannel) {
    struct Case {
        int soundOn;
        int musicOn;
        bool soundPlays;
        bool musicPlays;
    };
    const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}};
    AudioSource& sound = MakeSource(false, false);
    AudioSource& music = MakeSource(true, false);
    // The same two sources serve all four rows, so a switch read only when a source is made would
    // fail.
    for (const Case& c : cases) {
        store->SetInt("sound_on", c.soundOn);
        store->SetInt("music_on", c.musicOn);
        // Drops the previous row's requests, so the counts below belong to this row alone.
        device.Clear();
        sound.Play();
        sound.PlayOneShot(Content::GameClips::Get().buttonClick);
        music.Play();
        std::size_t soundPlays = 0, musicPlays = 0;
        for (const auto& played : device.PlayedSounds()) {
            ++(played.request.channel == AudioChannel::Music ? musicPlays : soundPlays);
        }
        // Two requests, one from Play and one from PlayOneShot: the switch has to silence both.
        EXPECT_EQ(soundPlays, c.soundPlays ? 2u : 0u)
            << "sound_on=" << c.soundOn << " music_on=" << c.musicOn;
        EXPECT_EQ(musicPlays, c.musicPlays ? 1u : 0u)
            << "sound_on=" << c.soundOn << " music_on=" << c.musicOn;
    }
}

TEST_F(AudioSourceTest, LoopingMusicFollowsTheSwitchAndStopsWhenHidden) {
    AudioSource& music = MakeSource(true, true);
    music.Play();
    RunFrames(1);
    ASSERT_EQ(device.PlayedSounds().size(), 1u);
    EXPECT_TRUE(device.PlayedSounds()[0].request.loop);

    store->SetInt("music_on", 0);
    RunFrames(1);
    EXPECT_FALSE(music.IsPlaying());
    store->SetInt("music_on", 1);
    RunFrames(1);
    EXPECT_TRUE(music.IsPlaying());
    // The second request shows that switching music back on starts the clip anew through the
    // device, with no call to Play.
    EXPECT_EQ(device.PlayedSounds().size(), 2u);

    music.GetSceneObject().SetActive(false);
    // Hiding takes effect at once, with no frame run in between, whereas the switch was given a
    // frame.
    EXPECT_FALSE(music.IsPlaying());
    music.GetSceneObject().SetActive(true);
    // The music switch is still on here, so these frames would restart the loop if hiding were
    // treated like muting.
    RunFrames(2);
    EXPECT_FALSE(music.IsPlaying()) << "hiding stops the music until it is played again";
}

}  // namespace
}  // namespace Tollmere::Platform
