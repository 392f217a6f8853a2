/*
 * Shakes a camera through the manager and checks, at 60 frames a second, when it moves, when it
 * comes to rest and whether a new request is taken. SetUp builds a scene with two cameras and the
 * manager, and movement is judged by comparing a camera's local rotation with the one it had at
 * rest. A request is ignored while a shake runs, so the tests also end shakes from outside and
 * check that the manager is free again.
 */
#include "Scripts/Managers/ShakeManager.h"

#include <gtest/gtest.h>

#include "Platform/Render/Camera.h"
#include "Platform/Tween/Tweens.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Platform::Camera;

class ShakeManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Build([&](Platform::Scene& scene) {
            first = &scene.CreateObject("first camera").AddComponent<Camera>();
            // The camera is marked as main before the manager is added, because the manager takes
            // up the main camera when it is created.
            first->isMain = true;
            first->GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
            level = &scene.CreateObject("level camera").AddComponent<Camera>();
            level->GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(70, 10, 0))));
            shake = &scene.CreateObject("ShakeManager").AddComponent<ShakeManager>();
        });
    }
    bool Moved(const Camera& camera, const glm::quat& rest) const {
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The result is 1 for equal rotations and falls as they part.
        return 1.0f - std::abs(glm::dot(camera.GetTransform().LocalRotation(), rest)) > 1e-7f;
    }

    Camera* first = nullptr;
    Camera* level = nullptr;
    ShakeManager* shake = nullptr;
};

TEST_F(ShakeManagerTest, TakesTheMainCameraOnCreationAndShakesTheRegisteredOneInstead) {
    EXPECT_EQ(shake->GetCamera(), first);
    shake->SetCamera(level);
    const glm::quat firstRest = first->GetTransform().LocalRotation();
    const glm::quat levelRest = level->GetTransform().LocalRotation();
    shake->ShakeCamera(false);
    bool levelMoved = false;
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        levelMoved = levelMoved || Moved(*level, levelRest);
        EXPECT_FALSE(Moved(*first, firstRest));
    }
    EXPECT_TRUE(levelMoved);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(Moved(*level, levelRest)) << "the rotation is back where it started";
}

TEST_F(ShakeManagerTest, ARequestDuringARunningShakeIsIgnoredAndOneAfterItStartsAnew) {
    shake->ShakeCamera(false);
    RunFrames(6);
    shake->ShakeCamera(false);  // 0.1 s in: ignored, so the shake still ends at 0.2 s
    RunFrames(6);
    EXPECT_FALSE(shake->IsShaking());
    shake->ShakeCamera(true);
    EXPECT_TRUE(shake->IsShaking());
    // Six frames make 0.1 s; the seventh leaves room for rounding.
    RunFrames(7);
    EXPECT_FALSE(shake->IsShaking()) << "the soft shake lasts 0.1 s";
}

TEST_F(ShakeManagerTest, AShakeEndedEarlyForAnyReasonLetsTheNextRequestShake) {
    struct Ending {
        const char* name;
        bool complete;
    };
    for (const Ending ending : {Ending{"killed", false}, Ending{"completed by a kill", true}}) {
        SCOPED_TRACE(ending.name);
        shake->ShakeCamera(false);
        RunFrames(2);
        ASSERT_TRUE(shake->IsShaking());
        // Ends the shake from outside, once where it stands and once by completing it. Either way
        // the manager must notice, or it would ignore the next request as if a shake still ran.
        Platform::Tweens::Kill(first->GetTransform(), ending.complete);
        EXPECT_FALSE(shake->IsShaking());
        shake->ShakeCamera(false);
        EXPECT_TRUE(shake->IsShaking()) << "the next request was swallowed";
        RunFrames(13);
        EXPECT_FALSE(shake->IsShaking());
    }
    // A camera destroyed under its shake ends the shake too.
    shake->ShakeCamera(false);
    RunFrames(2);
    GetEngine().Destroy(first->GetSceneObject());
    RunFrames(2);
    EXPECT_FALSE(shake->IsShaking());
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
