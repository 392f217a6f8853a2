/*
 * Builds a small scene under a downward camera and checks which components hear a press on a
 * collider. A world point is projected to a pixel, fed as pointer input, and the frame turns it
 * back into a hit whose target is the body's object, or the collider's own object when there is no
 * body. The interface handler gets the press first and can keep it from the scene. Counters on
 * each object show who was reached.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/Camera.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

struct PressCounter : Component {
    int presses = 0;
    void OnPress() override { ++presses; }
};

// A camera looking straight down at a train (a body whose collider sits on a child, as on the
// level board) and at a stop with a collider and no body.
class PressDispatchTest : public Testing::EngineFixture {
protected:
    PressDispatchTest() {
        Build([&](Scene& scene) {
            SceneObject& cameraObject = scene.CreateObject("Camera");
            cameraObject.GetTransform().SetPosition({0, 20, 0});
            // A turn of +90 degrees about X maps +Z to -Y, which points the camera at the ground.
            cameraObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
            camera = &cameraObject.AddComponent<Camera>();
            camera->isMain = true;

            SceneObject& train = scene.CreateObject("Train");
            train.AddComponent<RigidBody>().SetKinematic(true);
            trainCounter = &train.AddComponent<PressCounter>();
            trainSecondCounter = &train.AddComponent<PressCounter>();
            SceneObject& locomotive = scene.CreateObject("Locomotive", &train);
            locomotive.GetTransform().SetLocalPosition({0, 0.5f, 0});
            locomotive.AddComponent<BoxCollider>();
            locomotiveCounter = &locomotive.AddComponent<PressCounter>();

            SceneObject& stop = scene.CreateObject("Stop");
            stop.GetTransform().SetPosition({4, 0.5f, 0});
            stop.AddComponent<BoxCollider>();
            stopCounter = &stop.AddComponent<PressCounter>();
        });
        // One frame passes before any press, so each test starts from a scene that has already
        // run.
        RunFrames(1);
    }

    // Presses at the pixel where the world point is drawn, then releases in the next frame.
    void PressAt(glm::vec3 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        GetEngine().Input().SetPointer({screen.x, screen.y}, true);
        // Both feeds are queued together, but a frame takes one change of state, so the press
        // lands in the first frame and the release in the second. Running fewer than two would
        // leave the button down and the next call would not count as a new press.
        GetEngine().Input().SetPointer({screen.x, screen.y}, false);
        RunFrames(2);
    }

    Camera* camera = nullptr;
    PressCounter* trainCounter = nullptr;
    PressCounter* trainSecondCounter = nullptr;
    PressCounter* locomotiveCounter = nullptr;
    PressCounter* stopCounter = nullptr;
};

TEST_F(PressDispatchTest, APressOnAChildsColliderReachesEveryComponentOfTheBodyObject) {
    PressAt({0, 1, 0});
    EXPECT_EQ(trainCounter->presses, 1);
    EXPECT_EQ(trainSecondCounter->presses, 1);
    // The locomotive owns the collider that was hit, yet its counter stays at zero because the
    // press goes to the object with the body above it.
    EXPECT_EQ(locomotiveCounter->presses, 0);
    EXPECT_EQ(stopCounter->presses, 0);

    // Holding is not pressing again.
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 1, 0});
    GetEngine().Input().SetPointer({screen.x, screen.y}, true);
    RunFrames(5);
    EXPECT_EQ(trainCounter->presses, 2);
}

TEST_F(PressDispatchTest, APressOnAColliderWithoutABodyReachesItsOwnObject) {
    PressAt({4, 1, 0});
    EXPECT_EQ(stopCounter->presses, 1);
    EXPECT_EQ(trainCounter->presses, 0);
}

TEST_F(PressDispatchTest, APressTheInterfaceTakesNeverReachesTheBoard) {
    bool interfaceTakes = true;
    int offered = 0;
    GetEngine().Input().SetInterfaceHandler([&](const PointerState& state) {
        // The handler also runs in the release frame, so counting pressed samples gives one per
        // PressAt rather than two.
        offered += state.pressedThisFrame ? 1 : 0;
        return interfaceTakes && state.pressedThisFrame;
    });
    PressAt({0, 1, 0});
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(trainCounter->presses, 0);

    interfaceTakes = false;
    PressAt({0, 1, 0});
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(trainCounter->presses, 1);
}

// Three separate reasons for silence: a point with no collider, a collider without a main camera,
// and a main camera over a deactivated train. Projection still works while isMain is false because
// PressAt uses the camera pointer directly.
TEST_F(PressDispatchTest, APressOnNothingOrWithoutAMainCameraReachesNoOne) {
    PressAt({-6, 0, 3});
    camera->isMain = false;
    PressAt({0, 1, 0});
    trainCounter->GetSceneObject().SetActive(false);
    camera->isMain = true;
    PressAt({0, 1, 0});
    EXPECT_EQ(trainCounter->presses, 0);
    EXPECT_EQ(locomotiveCounter->presses, 0);
    EXPECT_EQ(stopCounter->presses, 0);
}

}  // namespace
}  // namespace Tollmere::Platform
