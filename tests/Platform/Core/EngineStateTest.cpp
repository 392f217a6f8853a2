#include <gtest/gtest.h>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/Core/Engine.h"
#include "Platform/Render/Screen.h"
#include "Platform/Services/OfflineServices.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

using EngineStateTest = Testing::EngineFixture;

// What a test or a second engine in the same process would otherwise share: the screen size
// and the sound device belong to the engine that set them.
TEST_F(EngineStateTest, TheScreenSizeAndTheSoundDeviceBelongToTheirEngine) {
    RecordingAudioDevice first;
    Screen::SetSize(800, 600);
    AudioService::Install(&first);
    {
        OfflineServices services;
        Engine second(services.Services());
        EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
        EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
        EXPECT_NE(&AudioService::Device(), &first);
        RecordingAudioDevice other;
        AudioService::Install(&other);
        Screen::SetSize(300, 200);
        AudioService::Install(nullptr);
    }
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(&AudioService::Device(), &first);
    AudioService::Install(nullptr);
}

}  // namespace
}  // namespace Tollmere::Platform
