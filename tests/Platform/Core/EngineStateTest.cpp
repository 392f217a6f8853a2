#include <gtest/gtest.h>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

using EngineStateTest = Testing::EngineFixture;

// What a test or a second engine in the same process would otherwise share: the screen size
// and the sound device belong to the engine that set them.
TEST_F(EngineStateTest, TheScreenSizeAndTheSoundDeviceBelongToTheirEngine) {
    RecordingAudioDevice first;
    GetEngine().SetScreenSize(800, 600);
    GetEngine().InstallAudioDevice(&first);
    {
        OfflineServices services;
        Engine second(services.Services());
        EXPECT_EQ(second.ScreenWidth(), Engine::kDefaultScreenWidth);
        EXPECT_EQ(second.ScreenHeight(), Engine::kDefaultScreenHeight);
        EXPECT_NE(&AudioService::Device(second), &first);
        RecordingAudioDevice other;
        second.InstallAudioDevice(&other);
        second.SetScreenSize(300, 200);
        EXPECT_EQ(&AudioService::Device(second), &other);
        second.InstallAudioDevice(nullptr);
    }
    EXPECT_EQ(GetEngine().ScreenWidth(), 800);
    EXPECT_EQ(GetEngine().ScreenHeight(), 600);
    EXPECT_EQ(&AudioService::Device(GetEngine()), &first);
    GetEngine().InstallAudioDevice(nullptr);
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
