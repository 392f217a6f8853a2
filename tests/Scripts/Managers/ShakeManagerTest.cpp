#include "Scripts/Managers/ShakeManager.h"

#include <gtest/gtest.h>

#include "Platform/Render/Camera.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Platform::Camera;

class ShakeManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Build([&](Platform::Scene& scene) {
            first = &scene.CreateObject("first camera").AddComponent<Camera>();
            first->isMain = true;
            first->GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
            level = &scene.CreateObject("level camera").AddComponent<Camera>();
            level->GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(70, 10, 0))));
            shake = &scene.CreateObject("ShakeManager").AddComponent<ShakeManager>();
        });
    }
    bool Moved(const Camera& camera, const glm::quat& rest) const {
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
    RunFrames(7);
    EXPECT_FALSE(shake->IsShaking()) << "the soft shake lasts 0.1 s";
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
