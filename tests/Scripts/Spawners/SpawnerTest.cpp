/*
 * Tests a spawner that scans the area around it each frame and creates objects from named
 * templates when that area is free. The fixture registers a crate template and builds a spawner
 * under a parent, with a chosen number of blocking boxes nearby. The tests then ask for crates and
 * count what appears in the scene. The free state comes from a scan, so a frame must run before
 * CanSpawn is asked.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Scripts/Spawners/Spawner.h"
#include "Support/CountedAllocations.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;
using Scripts::Spawners::Spawner;

constexpr int kBlockingLayer = 10;
// A turn that differs from the default, so a copy that lost its template's rotation would be
// noticed.
const glm::quat kCrateRotation = glm::angleAxis(0.6f, glm::vec3(0.0f, 1.0f, 0.0f));

class SpawnerTest : public EngineFixture {
protected:
    SpawnerTest() {
        GetEngine().Templates().Register("Spawnables/Crate",
                                         [](Scene& scene, SceneObject* parent) -> SceneObject& {
                                             SceneObject& crate = scene.CreateObject("Crate", parent);
                                             // Far from the spawner, so a crate that kept the
                                             // template's own position would fail the position
                                             // check.
                                             crate.GetTransform().SetLocalPosition({9.0f, 9.0f, 9.0f});
                                             crate.GetTransform().SetLocalRotation(kCrateRotation);
                                             return crate;
                                         });
    }

    // A spawner at (1, 0, 2) with radius 5 under a parent, and `blockers` boxes on the
    // blocking layer within its radius.
    void BuildSpawner(int blockers, std::vector<Ref<SceneObject>>* made = nullptr) {
        Build([&](Scene& scene) {
            SceneObject& holder = scene.CreateObject("Holder");
            holder.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
            SceneObject& object = scene.CreateObject("Spawner", &holder);
            // The parent's offset makes the world position (1, 0, 2) differ from the local (0, 0,
            // 2), so a copy placed at the local position would be caught.
            object.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
            spawner = &object.AddComponent<Spawner>();
            // The field is a mask with one bit per layer, not a layer number: layer 10 is bit 10.
            spawner->layer = 1u << kBlockingLayer;
            // Inside the radius but on another layer: never blocks.
            scene.CreateObject("Scenery").AddComponent<BoxCollider>();
            for (int i = 0; i < blockers; ++i) {
                SceneObject& blocker = scene.CreateObject("Blocker");
                blocker.SetLayer(kBlockingLayer);
                // Spaced half a unit apart along x. The fifth is at (3, 0, 4), about 2.83 from the
                // spawner and still well within 5.
                blocker.GetTransform().SetPosition({1.0f + static_cast<float>(i) * 0.5f, 0.0f, 4.0f});
                blocker.AddComponent<BoxCollider>();
                if (made) {
                    made->emplace_back(&blocker);
                }
            }
        });
    }

    int Crates() {
        int count = 0;
        for (SceneObject* object : GetScene().ActiveObjects()) {
            count += object->Name() == "Crate" ? 1 : 0;
        }
        return count;
    }

    Ref<Spawner> spawner;
};

TEST_F(SpawnerTest, AFreeAreaSpawnsACopyAtTheSpawnerWithTheTemplatesRotation) {
    BuildSpawner(0);
    RunFrames(1);
    EXPECT_TRUE(spawner->CanSpawn());
    // The flag asks for the result of the scan to be respected; with false the crate is made
    // whatever stands in the way.
    spawner->ReadyToSpawn("Crate", true);
    ASSERT_EQ(Crates(), 1);
    const SceneObject& crate = *GetScene().Find("Crate");
    EXPECT_EQ(crate.Parent(), nullptr) << "at the top level of the scene";
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(crate.GetTransform().Rotation(), kCrateRotation);
}

TEST_F(SpawnerTest, BlockersInRangeStopSpawningUnlessNoScanIsAskedFor) {
    struct Case {
        int blockers;
        int expectedCount;
    };
    // Five blockers still count as three: the count stops at the size of the buffer, so it tells
    // blocked from free but not how many there are.
    for (const Case c : {Case{1, 1}, Case{5, 3}}) {
        SCOPED_TRACE(c.blockers);
        // Starts each case in a fresh scene, or the crate made at the end of the first case would
        // be counted in the second.
        engine->Scenes().LoadImmediately(0);
        BuildSpawner(c.blockers);
        RunFrames(1);
        EXPECT_EQ(spawner->BlockingObjectsCount(), c.expectedCount) << "the buffer holds three";
        EXPECT_FALSE(spawner->CanSpawn());
        spawner->ReadyToSpawn("Crate", true);
        EXPECT_EQ(Crates(), 0);
        spawner->ReadyToSpawn("Crate", false);
        EXPECT_EQ(Crates(), 1);
    }
}

TEST_F(SpawnerTest, TheFreeStateIsTheLatestFramesScan) {
    std::vector<Ref<SceneObject>> blockers;
    BuildSpawner(1, &blockers);
    RunFrames(1);
    ASSERT_FALSE(spawner->CanSpawn());
    // Destruction waits for the end of the frame, so the next scan still finds the box and only
    // the one after it sees a free area.
    GetEngine().Destroy(*blockers[0]);
    RunFrames(1);
    EXPECT_FALSE(spawner->CanSpawn()) << "the blocker went at the end of the frame, after the scan";
    RunFrames(1);
    EXPECT_TRUE(spawner->CanSpawn());
}

TEST_F(SpawnerTest, AnUnknownItemLogsALineAndCreatesNothing) {
    BuildSpawner(0);
    RunFrames(1);
    const std::size_t objectsBefore = GetScene().ActiveObjects().size();
    // Only lines logged from this index on are searched, so earlier output cannot satisfy the
    // check.
    const std::uint64_t mark = log.NextIndex();
    spawner->Spawn("Nothing Like It");
    EXPECT_EQ(GetScene().ActiveObjects().size(), objectsBefore);
    bool named = false;
    for (const Log::Line& line : log.LinesSince(mark)) {
        // Both names must stand in the same line; two lines with one name each would not do.
        named = named || (line.text.find("\"Spawner\"") != std::string::npos &&
                          line.text.find("\"Nothing Like It\"") != std::string::npos);
    }
    EXPECT_TRUE(named) << "the line names the spawner and the item";
}

TEST_F(SpawnerTest, TheScanAllocatesNothing) {
    std::vector<Ref<SceneObject>> blockers;
    BuildSpawner(5, &blockers);
    // Lets the first scans and any set-up work happen before counting begins.
    RunFrames(3);
    g_allocations = 0;
    g_countAllocations = true;
    for (int i = 0; i < 100; ++i) {
        // Blockers moved by game code between scans, as a level's moving parts are.
        blockers[0]->GetTransform().SetPosition({1.0f, 0.0f, 4.0f + 0.01f * static_cast<float>(i % 2)});
        spawner->ScanArea();
    }
    // Counting stops before the checks, so that allocations made by the test framework are left
    // out.
    g_countAllocations = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(spawner->BlockingObjectsCount(), 3);
}

}  // namespace
}  // namespace Tollmere::Testing
