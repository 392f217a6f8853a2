/*
 * Runs the whole shipped game up to the main screen, and once on into a level, and checks what the
 * scene builders placed there. A test starts the session, seeds the store or raises a signal, runs
 * frames until the wanted scene is up, and then reads the live managers and components. The tunnel
 * test steps through two full train cycles by counting frames, so it depends on the session's 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Scene.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/CameraController.h"
#include "Scripts/Controllers/IdleTunnelController.h"
#include "Scripts/Managers/PoolManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;
using Scripts::Managers::StationManager;

// The shipped station as the main screen's builder makes it.
class MainScreenStationTest : public SessionFixture {
protected:
    StationManager& Station() { return *StationManager::Instance(GetEngine()); }

    // The station's train level is used as a child index, so the bodies under a train must stand
    // in level order. Only direct children of that body are looked at.
    std::vector<const MeshRenderer*> WagonMeshes(const Transform& train) {
        std::vector<const MeshRenderer*> meshes;
        const Transform& body = *train.GetChild(static_cast<std::size_t>(Station().GetTrainLevel()));
        for (std::size_t i = 0; i < body.ChildCount(); ++i) {
            const SceneObject& part = body.GetChild(i)->GetSceneObject();
            if (part.CompareTag("Wagon")) {
                meshes.push_back(part.GetComponent<MeshRenderer>());
            }
        }
        return meshes;
    }
    static std::size_t CountShown(const std::vector<const MeshRenderer*>& meshes) {
        std::size_t shown = 0;
        for (const MeshRenderer* mesh : meshes) {
            shown += mesh->enabled ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(MainScreenStationTest, TheLongestTrainsWagonsVanishEnteringOneTunnelAndShowAgainInTheOther) {
    Start();
    // This has to be in the store before scene 1 comes up, because the station there takes its
    // level from it.
    Session().Store().SetInt("trainLevel", 5);  // the longest shipped body: six wagons
    ASSERT_TRUE(RunUntilScene(1));
    EXPECT_GE(GetScene().FindComponents<Scripts::Controllers::IdleTunnelController>().size(), 2u);
    ASSERT_TRUE(Station().IsReady());
    RunFrames(2);
    // Six wagons and the locomotive, which the tunnels hide like a wagon, its number with it.
    const auto first = WagonMeshes(*Station().FirstTrain());
    const auto second = WagonMeshes(*Station().SecondTrain());
    ASSERT_EQ(first.size(), 7u);
    // Seven meshes on each of the two trains make 14.
    EXPECT_EQ(CountShown(first) + CountShown(second), 14u);

    for (int cycle = 0; cycle < 2; ++cycle) {
        // Both waits below share this count, the first up to 2000 and the second up to 4000 in
        // total, so trains that never start or never arrive end the test instead of hanging it.
        int guard = 0;
        while (!Station().IsMoving() && ++guard < 2000) {
            RunFrames(1);
        }
        // That is 117 frames, three short of the 2 s move; the five frames after it reach 122, two
        // past its end.
        RunFrames(2 * 60 - 3);  // the end of the leaving move: wholly inside the far tunnel
        EXPECT_EQ(CountShown(first) + CountShown(second), 0u) << "cycle " << cycle;
        RunFrames(5);  // out of the other tunnel's far end, where they wait the trip out unseen
        EXPECT_EQ(CountShown(first) + CountShown(second), 14u) << "cycle " << cycle;
        while (Station().IsMoving() && ++guard < 4000) {
            RunFrames(1);
        }
        EXPECT_EQ(CountShown(first) + CountShown(second), 14u) << "cycle " << cycle;
    }
}

TEST_F(MainScreenStationTest, TheMainScreenHasTheStationsManagersAndEveryPuffItCanAskFor) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    const auto* pool = Scripts::Managers::PoolManager::Instance(GetEngine());
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(Scripts::Managers::StatsManager::Instance(GetEngine()), nullptr);
    // This is a lower bound: the pool may be larger, but it needs a puff for each passenger of the
    // largest figure the content allows.
    EXPECT_GE(pool->BoardingParticles().Size(),
              static_cast<std::size_t>(options.content.station.LargestPassengerFigure()));
    EXPECT_EQ(pool->UpgradeParticles().Size(), 5u);
}

TEST_F(MainScreenStationTest, TheLevelCameraCarriesTheConfettiHidden) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    // The signal only asks for the level, so the scene switch has to be waited for before looking
    // anything up.
    Scripts::Signals::CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(2);
    const auto controllers = GetScene().FindComponents<Scripts::Controllers::CameraController>();
    // This has to stop the test on failure, since the lines below index the first controller.
    ASSERT_EQ(controllers.size(), 1u) << "only the layout being played is active";
    ASSERT_NE(controllers[0]->Confetti(), nullptr);
    EXPECT_FALSE(controllers[0]->Confetti()->ActiveSelf());
    EXPECT_NE(controllers[0]->Confetti()->GetComponent<ParticleEffect>(), nullptr);
}

}  // namespace
}  // namespace Tollmere::Testing
