/*
 * Checks a popup's opening and closing animation and the music and sound switches, in frames run
 * by the engine fixture. A popup is judged by its active flag and local scale at chosen frames. A
 * switch is judged by the number stored under its key and by whether a source of its channel
 * plays, with a recording device in place of real output.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/MenuKit/AudioSwitch.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/Store/SettingsStore.h"
#include "Support/EngineFixture.h"
#include "Support/ScopedAudioDevice.h"

namespace Tollmere::Platform::MenuKit {
namespace {

using MenuKitTest = Testing::EngineFixture;

TEST_F(MenuKitTest, APopupScalesInOpenAndScalesOutBeforeItHides) {
    Popup* popup = nullptr;
    Build([&](Scene& scene) {
        popup = &scene.CreateObject("Panel").AddComponent<Popup>();
        // Hidden at first, so Open has to activate the object as well as start the animation.
        popup->GetSceneObject().SetActive(false);
    });
    popup->Open();
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf());
    // The scale is already zero before a frame runs, so the panel cannot flash at full size first.
    EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(0.0f));
    RunFrames(20);
    EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.0f));

    // The object has to stay active while it shrinks, or the animation would not be seen: it is
    // still active after 5 frames and hidden by frame 15.
    popup->Close();
    RunFrames(5);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf()) << "still scaling out";
    RunFrames(10);
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(MenuKitTest, OpeningAgainWhileClosingEndsOpen) {
    Popup* popup = nullptr;
    Build([&](Scene& scene) { popup = &scene.CreateObject("Panel").AddComponent<Popup>(); });
    popup->Open();
    RunFrames(20);
    popup->Close();
    RunFrames(3);
    popup->Open();
    // Long enough for the hide of the interrupted Close to strike, had Open not called it off.
    RunFrames(30);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MenuKitTest, MusicAndSoundSwitchesKeepTheirSettingAndSilenceTheirChannelOnly) {
    const auto tone = std::make_shared<const AudioClip>("tone", 44100, std::vector<float>(4410, 0.1f));
    RecordingAudioDevice device;
    // Declared after the device, so it is destroyed before it and the device outlives its
    // installation.
    const Testing::ScopedAudioDevice installed(GetEngine(), device);
    AudioSwitch* musicSwitch = nullptr;
    AudioSwitch* soundSwitch = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;
    Build([&](Scene& scene) {
        SceneObject& object = scene.CreateObject("Switches");
        musicSwitch = &object.AddComponent<AudioSwitch>();
        musicSwitch->key = "music_on";
        soundSwitch = &object.AddComponent<AudioSwitch>();
        soundSwitch->key = "sound_on";
        music = &object.AddComponent<AudioSource>();
        music->clip = tone;
        // Marks this source as music; the other one keeps the default and so belongs to the sound
        // channel.
        music->isMusic = true;
        music->loop = true;
        sound = &object.AddComponent<AudioSource>();
        sound->clip = tone;
    });
    music->Play();
    RunFrames(1);
    ASSERT_TRUE(music->IsPlaying());

    musicSwitch->Toggle();
    // The fallback is 1, so reading 0 proves that Toggle wrote the setting; a missing key would
    // read as on.
    EXPECT_EQ(store->GetInt("music_on", 1), 0);
    EXPECT_FALSE(musicSwitch->IsOn());
    RunFrames(1);
    EXPECT_FALSE(music->IsPlaying()) << "the music stops with its switch";
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying()) << "sound is another channel";

    soundSwitch->Toggle();
    EXPECT_EQ(store->GetInt("sound_on", 1), 0);
    // With its channel switched off, Play leaves the source silent instead of starting it.
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());

    musicSwitch->Toggle();
    RunFrames(1);
    EXPECT_TRUE(music->IsPlaying()) << "a looping source starts again when its switch is back on";
}

}  // namespace
}  // namespace Tollmere::Platform::MenuKit
