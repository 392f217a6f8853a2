#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "PhysicsFixture.h"

// Every allocation of this program, C++ and Bullet's own, passes through these counters.
namespace {
// Atomic because allocations can come from any thread. It is constant-initialised, so allocations
// made by other static constructors are counted correctly.
std::atomic<long> g_allocations{0};

void* BulletAlloc(std::size_t size) {
    ++g_allocations;
    return std::malloc(size);
}
void BulletFree(void* memory) {
    std::free(memory);
}

struct InstallBulletCounter {
    // A global object, so its constructor installs the hooks during static initialisation, ahead
    // of the tests.
    InstallBulletCounter() { btAlignedAllocSetCustom(BulletAlloc, BulletFree); }
} g_installBulletCounter;
}  // namespace

// Replacing the global allocation functions pairs malloc with free by design; the compiler's
// mismatch check cannot see that the pair is consistent.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
    // null, so one byte is requested instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
// The sized form must be replaced along with the plain one, as the compiler may call either for
// memory that came from malloc above.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace Tollmere::Platform::Testing {
namespace {

class PhysicsQueryTest : public PhysicsFixture {};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    const char* expected;  // nullptr: no hit
    float distance;
};

TEST_F(PhysicsQueryTest, RayHitsTheNearestColliderOnItsLayersTriggersIncluded) {
    // Along -Y from y = 10: a trigger on layer 3 (top at 6), a solid in a body on layer 5
    // (top at 3), static ground on layer 0 (top at 0).
    SceneObject& sensor = Object("sensor", {0, 5.5f, 0});
    sensor.SetLayer(3);
    Box(sensor, glm::vec3(1.0f), true);
    SceneObject& train = Object("train", {0, 2.5f, 0});
    Body(train, true);
    SceneObject& wagon = Object("wagon", {0, 2.5f, 0}, &train);
    wagon.SetLayer(5);
    Box(wagon);
    SceneObject& ground = Object("ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});

    const RayCase cases[] = {
        {"everything", AllLayers, "sensor", 4.0f},
        {"layer 5 only", 1u << 5, "wagon", 7.0f},
        {"layers 0 and 5", (1u << 0) | (1u << 5), "wagon", 7.0f},
        {"layer 0 only", 1u << 0, "ground", 10.0f},
        {"an empty layer", 1u << 7, nullptr, 0.0f},
    };
    for (const RayCase& c : cases) {
        RaycastHit hit;
        const bool found = World().Raycast({0, 10, 0}, {0, -2, 0}, 50.0f, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider->GetSceneObject().Name(), c.expected) << c.name;
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
            EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-4f) << c.name;
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << c.name;
        }
    }
    RaycastHit hit;
    EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, -1, 0}, 3.5f, AllLayers, hit)) << "too short";
    EXPECT_FALSE(World().Raycast({0, 10, 0}, {0, 0, 0}, 50.0f, AllLayers, hit)) << "no direction";
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsBeforeEveryQuery) {
    SceneObject& train = Object("train", {0, 0, 0});
    Body(train, true);
    SceneObject& locomotive = Object("locomotive", {0, 0, 2}, &train);
    Box(locomotive, {1, 1, 2});
    SceneObject& post = Object("post", {5, 0, 0});
    Box(post);
    RunFrames(1);

    // Only the child turns inside the train: its box must swing round with it.
    locomotive.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    locomotive.GetTransform().SetLocalPosition({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({2, 5, 0}, {0, -1, 0}, 10.0f, AllLayers, hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "locomotive");
    EXPECT_TRUE(World().Raycast({2.9f, 5, 0}, {0, -1, 0}, 10.0f, AllLayers, hit)) << "long side along x now";
    EXPECT_FALSE(World().Raycast({0, 5, 2}, {0, -1, 0}, 10.0f, AllLayers, hit)) << "gone from where it was";

    // Static colliders and scaled, offset boxes follow too.
    post.GetTransform().SetLocalScale({2, 1, 1});
    post.GetComponent<BoxCollider>()->SetCenter({1, 0, 0});
    ASSERT_TRUE(World().Raycast({10, 0, 0}, {-1, 0, 0}, 10.0f, AllLayers, hit));
    EXPECT_NEAR(hit.point.x, 8.0f, 1e-4f) << "centre 1 * 2 + half size 0.5 * 2 from 5";

    // A body that only moves leaves its boxes where they sit in it; one that grows stretches
    // them, though nothing below it changed.
    train.GetTransform().SetLocalPosition({0, 0, -10});
    EXPECT_FALSE(World().Raycast({2.9f, 5, 0}, {0, -1, 0}, 10.0f, AllLayers, hit)) << "moved with the train";
    ASSERT_TRUE(World().Raycast({2.9f, 5, -10}, {0, -1, 0}, 10.0f, AllLayers, hit));
    EXPECT_FALSE(World().Raycast({4.5f, 5, -10}, {0, -1, 0}, 10.0f, AllLayers, hit));
    train.GetTransform().SetLocalScale({2, 1, 1});
    ASSERT_TRUE(World().Raycast({4.5f, 5, -10}, {0, -1, 0}, 10.0f, AllLayers, hit)) << "its offset 2 now 4";
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "locomotive");
}

TEST_F(PhysicsQueryTest, OverlapSphereFillsUpToTheBufferAndAllocatesNothing) {
    for (int i = 0; i < 5; ++i) {
        SceneObject& stop = Object("stop", {static_cast<float>(i), 0, 0});
        stop.SetLayer(i % 2 == 0 ? 2 : 4);
        Box(stop, glm::vec3(0.5f), i == 1);
    }
    SceneObject& train = Object("train", {0, 0, 1.5f});
    Body(train, true);
    Box(Object("wagon", {0, 0, 1.5f}, &train), glm::vec3(0.5f));
    Box(Object("far", {20, 0, 0}));
    RunFrames(1);

    Collider* small[3] = {};
    Collider* large[16] = {};
    EXPECT_EQ(World().OverlapSphere({2, 0, 0}, 10.0f, large, AllLayers), 6) << "five stops and the wagon";
    EXPECT_EQ(World().OverlapSphere({2, 0, 0}, 10.0f, small, AllLayers), 3);
    EXPECT_EQ(World().OverlapSphere({2, 0, 0}, 10.0f, large, 1u << 4), 2);
    EXPECT_EQ(World().OverlapSphere({0, 0, 1.1f}, 0.2f, large, AllLayers), 1)
        << "touches the wagon's face only";
    EXPECT_EQ(large[0]->GetSceneObject().Name(), "wagon");
    EXPECT_EQ(World().OverlapSphere({0, 3, 0}, 0.5f, large, AllLayers), 0);
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 1.0f, std::span<Collider*>(), AllLayers), 0);

    // Moved objects are brought up to date inside the call, still without allocating.
    train.GetTransform().SetPosition({10, 0, 0});
    const long before = g_allocations.load();
    const int count = World().OverlapSphere({10, 0, 0.4f}, 0.3f, small, AllLayers);
    const int capped = World().OverlapSphere({2, 0, 0}, 10.0f, small, AllLayers);
    const long after = g_allocations.load();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(capped, 3);
    EXPECT_EQ(after - before, 0);
    EXPECT_GT(g_allocations.load(), 0) << "the counter does see allocations";
}

}  // namespace
}  // namespace Tollmere::Platform::Testing
