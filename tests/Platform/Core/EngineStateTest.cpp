#include <gtest/gtest.h>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"
#include "Platform/Render/Screen.h"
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

// Each engine numbers its own objects: a second engine's ids do not depend on what the first
// made, and an id of an engine that has ended never finds an object of the engine that follows.
TEST_F(EngineStateTest, ObjectIdsBelongToTheirEngineAndOutliveItAsAbsent) {
    const auto firstObjectOfAFreshEngine = [](Ref<SceneObject>& kept, const Ref<SceneObject>& earlier) {
        OfflineServices services;
        Engine fresh(services.Services());
        fresh.Scenes().Register(0, [](Scene&) {});
        fresh.Scenes().LoadImmediately(0);
        SceneObject& object = fresh.ActiveScene()->CreateObject("first");
        kept = Ref<SceneObject>(object);
        EXPECT_EQ(kept.Get(), &object);
        EXPECT_EQ(fresh.Objects().LiveCount(), 2u)
            << "the object and its transform, nothing of the other engine";
        EXPECT_FALSE(earlier)
            << "an id of an engine that has ended finds nothing in the one that took its place";
        return object.Id().index;
    };
    for (int i = 0; i < 20; ++i) {
        GetScene().CreateObject("filler " + std::to_string(i));
    }
    Ref<SceneObject> fromSecond;
    Ref<SceneObject> fromThird;
    const std::uint32_t second = firstObjectOfAFreshEngine(fromSecond, Ref<SceneObject>());
    EXPECT_FALSE(fromSecond) << "the objects of an engine that has ended read as gone";
    const std::uint32_t third = firstObjectOfAFreshEngine(fromThird, fromSecond);
    EXPECT_EQ(second, third) << "a fresh engine's first object takes the same slot whatever ran before";
    EXPECT_FALSE(fromSecond);
    EXPECT_FALSE(fromThird);
    EXPECT_EQ(GetScene().Find("filler 19")->Name(), "filler 19") << "this engine's objects are untouched";
}

}  // namespace
}  // namespace Tollmere::Platform
