/*
 * Checks the camera's conversions between world points, screen pixels and rays, as well as the
 * choice of the main camera and the effect of the screen size. Tests place a camera through the
 * fixture, convert a point, then convert it back or compare it with pixels worked out by hand. In
 * a screen point x and y are pixels from the bottom left, and z is the depth along the view axis
 * in world units. The expected edges rest on a vertical field of view of 60 degrees.
 */
#include "Platform/Render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "Platform/Engine/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

using Testing::EngineFixture;

// A positive pitch turns the forward axis +Z towards -Y, so 90 degrees looks straight down with +Z
// at the top of the screen.
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
// A positive yaw turns +Z towards +X, which is to the right.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::quat rotation;
};

// glm::quat takes w first, so the first pose has no rotation. In the last, the product applies the
// pitch and then the yaw about the world's vertical, which keeps the horizon level.
const std::vector<Pose> kPoses = {
    {"along +Z from the origin", {0, 0, 0}, glm::quat(1, 0, 0, 0)},
    {"straight down over the board", {0, 10, 0}, Pitch(90)},
    {"tilted over the board", {2, 12, -8}, Pitch(60)},
    {"turned and tilted", {-3, 5, 4}, Yaw(35) * Pitch(20)},
};

class CameraTest : public EngineFixture {
protected:
    // Each call adds a camera and removes none, so a test that calls this in a loop has to use the
    // returned reference and not look up the main camera.
    Camera& MakeCamera(const Pose& pose, bool isMain = true) {
        Camera* camera = nullptr;
        Build([&](Scene& scene) {
            SceneObject& object = scene.CreateObject("Camera");
            object.GetTransform().SetPosition(pose.position);
            object.GetTransform().SetRotation(pose.rotation);
            camera = &object.AddComponent<Camera>();
            camera->isMain = isMain;
        });
        return *camera;
    }
};

// The point a drawing backend puts on screen with the view and projection matrices, in pixels.
glm::vec2 ProjectedByMatrices(const Camera& camera, glm::vec3 world) {
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives -1 to 1 across the screen, and the lines below map that to pixels: on a
    // width of 1080, -1 becomes 0, 0 becomes 540 and 1 becomes 1080. The point must not lie in the
    // camera's own plane, where w is 0.
    const glm::vec2 normalised = glm::vec2(clip) / clip.w;
    const Engine& engine = camera.Engine();
    return {(normalised.x + 1.0f) * 0.5f * static_cast<float>(engine.ScreenWidth()),
            (normalised.y + 1.0f) * 0.5f * static_cast<float>(engine.ScreenHeight())};
}

// Screen to world and back must be the identity, and the matrices the GL backend draws with
// must put the world point on the same pixel, or presses would land beside what is drawn.
TEST_F(CameraTest, ScreenToWorldAndBackIsTheIdentityAndMatchesTheDrawingMatrices) {
    const std::vector<glm::vec2> pixels = {{0, 0}, {1080, 1920}, {540, 960}, {123.5f, 1700}, {1000, 40}};
    const std::vector<float> depths = {0.3f, 5.0f, 37.5f, 250.0f};
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose);
        for (glm::vec2 pixel : pixels) {
            for (float depth : depths) {
                SCOPED_TRACE(testing::Message() << pose.name << ", pixel (" << pixel.x << ", " << pixel.y
                                                << "), depth " << depth);
                const glm::vec3 world = camera.ScreenToWorldPoint({pixel, depth});
                const glm::vec3 back = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(back.x, pixel.x, 0.02f);
                EXPECT_NEAR(back.y, pixel.y, 0.02f);
                // The allowance grows with the depth, as float rounding does: 0.0025 at 250 but
                // 0.000003 at 0.3.
                EXPECT_NEAR(back.z, depth, depth * 1e-5f);
                const glm::vec2 drawn = ProjectedByMatrices(camera, world);
                EXPECT_NEAR(drawn.x, pixel.x, 0.05f);
                EXPECT_NEAR(drawn.y, pixel.y, 0.05f);
            }
        }
    }
}

TEST_F(CameraTest, WithoutAWindowTheScreenIsPortraitAndPlusXShowsToTheRight) {
    EXPECT_EQ(GetEngine().ScreenWidth(), 1080);
    EXPECT_EQ(GetEngine().ScreenHeight(), 1920);

    Camera& camera = MakeCamera(kPoses[0]);
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    EXPECT_FLOAT_EQ(centre.z, 5.0f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}).x, 540.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 5}).y, 960.0f);
    // A point behind the camera gets a negative depth, which tells it apart from one in front.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);

    // The field of view is vertical: the top edge at depth d is d * tan(30 degrees) up, and
    // the narrower width follows from the aspect.
    const float edge = 10.0f * std::tan(glm::radians(30.0f));
    // edge is about 5.77 and lands on the top, 1920. Scaled by 1080 / 1920 it is about 3.25, which
    // lands on the right side, 1080.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, edge, 10}).y, 1920.0f, 0.05f);
    EXPECT_NEAR(camera.WorldToScreenPoint({edge * 1080.0f / 1920.0f, 0, 10}).x, 1080.0f, 0.05f);
}

TEST_F(CameraTest, ACameraLookingDownShowsPlusXRightAndPlusZUp) {
    // At 90 degrees the view runs along the world's vertical, where a view built from a fixed +Y
    // up would have no defined right; up has to come from the camera's rotation.
    for (float pitch : {60.0f, 75.0f, 90.0f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        Camera& camera = MakeCamera({"down", {0, 10, 0}, Pitch(pitch)});
        // The board point under the screen centre, so the offsets below stay on screen.
        const glm::vec3 ahead = camera.ScreenToWorldPoint({540, 960, 10});
        const glm::vec3 centre = camera.WorldToScreenPoint(ahead);
        const glm::vec3 right = camera.WorldToScreenPoint(ahead + glm::vec3(1, 0, 0));
        const glm::vec3 far = camera.WorldToScreenPoint(ahead + glm::vec3(0, 0, 1));
        // At depth 10 one unit covers 960 / 5.77, about 166 pixels, so the margin of 10 is far
        // above rounding and a mirrored axis fails.
        EXPECT_GT(right.x, centre.x + 10.0f);
        EXPECT_NEAR(right.y, centre.y, 1e-2f);
        EXPECT_GT(far.y, centre.y + 10.0f);
        EXPECT_NEAR(far.x, centre.x, 1e-2f);
    }
}

TEST_F(CameraTest, ARayStartsOnTheNearPlaneAndPassesThroughThePointAtEveryDepth) {
    Camera& camera = MakeCamera(kPoses[2]);
    for (glm::vec2 pixel : {glm::vec2(540, 960), glm::vec2(10, 1900), glm::vec2(1070, 300)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
        const glm::vec3 origin = camera.WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(origin.z, camera.nearClip, 1e-5f);
        EXPECT_NEAR(origin.x, pixel.x, 0.02f);
        EXPECT_NEAR(origin.y, pixel.y, 0.02f);
        const glm::vec3 far = camera.ScreenToWorldPoint({pixel, 80.0f});
        // Depth 80 is measured along the view axis, so the distance along an off-centre ray is
        // longer. Projecting onto the unit direction finds the nearest point on the ray, and the
        // length checked below is how far the ray misses.
        const float along = glm::dot(far - ray.origin, ray.direction);
        EXPECT_LT(glm::length(ray.GetPoint(along) - far), 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveMainCameraAtTheTimeOfTheCall) {
    EXPECT_EQ(Camera::Main(GetScene()), nullptr);
    Camera* underHiddenParent = nullptr;
    Camera* first = nullptr;
    Camera* second = nullptr;
    SceneObject* firstObject = nullptr;
    // Creation order matters: two hidden main cameras, one of them hidden by its parent, and one
    // without the flag come ahead of the expected camera, so a lookup that skips either check
    // returns the wrong one.
    Build([&](Scene& scene) {
        SceneObject& hiddenObject = scene.CreateObject("Hidden");
        hiddenObject.AddComponent<Camera>().isMain = true;
        hiddenObject.SetActive(false);

        SceneObject& hiddenParent = scene.CreateObject("Layout 1");
        underHiddenParent = &scene.CreateObject("Camera", &hiddenParent).AddComponent<Camera>();
        underHiddenParent->isMain = true;
        hiddenParent.SetActive(false);

        scene.CreateObject("Side").AddComponent<Camera>();

        SceneObject& layout = scene.CreateObject("Layout 2");
        firstObject = &scene.CreateObject("Camera", &layout);
        first = &firstObject->AddComponent<Camera>();
        first->isMain = true;

        second = &scene.CreateObject("Spare").AddComponent<Camera>();
        second->isMain = true;
    });
    EXPECT_EQ(Camera::Main(GetScene()), first);
    firstObject->SetActive(false);
    EXPECT_EQ(Camera::Main(GetScene()), second);
    // This camera was created before the other two, so showing its parent puts it ahead of them.
    // An answer remembered from the last call would be out of date here.
    underHiddenParent->GetSceneObject().Parent()->SetActive(true);
    EXPECT_EQ(Camera::Main(GetScene()), underHiddenParent);
}

TEST_F(CameraTest, TheScreenSizeSetsTheAspectAndABadSizeIsRefused) {
    Camera& camera = MakeCamera(kPoses[0]);
    GetEngine().SetScreenSize(1920, 1080);
    const float edge = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera.WorldToScreenPoint({edge * 1920.0f / 1080.0f, 0, 10}).x, 1920.0f, 0.05f);
    // The horizontal scale times the aspect equals the vertical scale, so a square facing the
    // camera stays square in pixels.
    EXPECT_NEAR(camera.ProjectionMatrix()[0][0] * 1920.0f / 1080.0f, camera.ProjectionMatrix()[1][1], 1e-5f);

    // One bad side refuses the pair, so the 700 is not taken either.
    GetEngine().SetScreenSize(0, 700);
    EXPECT_EQ(GetEngine().ScreenWidth(), 1920);
    EXPECT_EQ(GetEngine().ScreenHeight(), 1080);
    EXPECT_TRUE(log.Contains("Screen size 0x700 is not positive"));
}

}  // namespace
}  // namespace Tollmere::Platform
