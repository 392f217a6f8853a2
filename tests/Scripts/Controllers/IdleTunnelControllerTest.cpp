/*
 * Checks that a tunnel's trigger toggles the visibility of wagons as they enter it and leaves
 * other carriages alone. The test places a trigger box at the tunnel with a carriage on either
 * side, then moves the carriages in and out by physics steps and reads their mesh flags. Order
 * matters, because a wagon's visibility depends on how many times it has entered so far.
 */
#include <gtest/gtest.h>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/MeshRenderer.h"
#include "Scripts/Controllers/IdleTunnelController.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

class IdleTunnelControllerTest : public EngineFixture {
protected:
    // A kinematic carriage with a trigger box, the way the station's trains carry their wagons.
    RigidBody& Carriage(Scene& scene, const char* tag, glm::vec3 position) {
        // The tag doubles as the object name. Apart from the starting position it is the one thing
        // that differs between the two carriages, so the different outcomes below come down to it.
        SceneObject& carriage = scene.CreateObject(tag);
        carriage.SetTag(tag);
        carriage.GetTransform().SetPosition(position);
        carriage.AddComponent<BoxCollider>().SetTrigger(true);
        carriage.AddComponent<MeshRenderer>();
        RigidBody& body = carriage.AddComponent<RigidBody>();
        body.SetKinematic(true);
        return body;
    }

    // Trigger events come from the physics step, so frames have to run before a mesh flag is
    // checked.
    void MoveTo(RigidBody& body, glm::vec3 position) {
        body.MovePosition(position);
        RunFrames(2);
    }
};

TEST_F(IdleTunnelControllerTest, EachWagonEntryFlipsItsMeshAndOtherObjectsPassUnchanged) {
    RigidBody* wagon = nullptr;
    RigidBody* locomotive = nullptr;
    Build([&](Scene& scene) {
        SceneObject& tunnel = scene.CreateObject("Tunnel");
        tunnel.AddComponent<BoxCollider>().SetTrigger(true);
        tunnel.AddComponent<Scripts::Controllers::IdleTunnelController>();
        wagon = &Carriage(scene, "Wagon", {5.0f, 0.0f, 0.0f});
        locomotive = &Carriage(scene, "Player", {-5.0f, 0.0f, 0.0f});
    });
    // The first frame runs with both carriages outside the tunnel, so the first move below counts
    // as a genuine entry rather than an overlap present from the start.
    RunFrames(1);
    const MeshRenderer& wagonMesh = *wagon->GetSceneObject().GetComponent<MeshRenderer>();
    const MeshRenderer& locomotiveMesh = *locomotive->GetSceneObject().GetComponent<MeshRenderer>();

    MoveTo(*wagon, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(wagonMesh.enabled) << "into the tunnel: hidden";
    // A small move within the box tells an entry apart from an overlap: a controller that flipped
    // on each frame of contact would show the wagon again here.
    MoveTo(*wagon, {0.2f, 0.0f, 0.0f});
    EXPECT_FALSE(wagonMesh.enabled) << "staying inside begins nothing";
    MoveTo(*wagon, {5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(wagonMesh.enabled) << "leaving changes nothing";
    MoveTo(*wagon, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(wagonMesh.enabled) << "the next entry shows it again";

    MoveTo(*locomotive, {0.0f, 0.0f, 0.0f});
    // The locomotive goes through the same trigger with the same components, so its mesh staying
    // visible shows that the flip is selective.
    EXPECT_TRUE(locomotiveMesh.enabled);
}

}  // namespace
}  // namespace Tollmere::Testing
