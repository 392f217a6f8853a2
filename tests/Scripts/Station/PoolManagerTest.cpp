/*
 * Checks that effect pools hand out effects made in advance, in turn, and that the camera
 * controller shows its confetti on a signal. BuildPool makes a scene with nothing but a pool
 * manager of the given sizes; the tests then request effects at positions and read back queue
 * order, position and active state. The camera test builds its own small scene, with the signals
 * it raises.
 */
#include "Scripts/Managers/PoolManager.h"

#include <gtest/gtest.h>

#include "Content/SceneBuilders.h"
#include "Content/StationBuilder.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/CameraController.h"
#include "Scripts/Signals/UISignals.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;
using Scripts::Managers::PoolManager;

class PoolManagerTest : public EngineFixture {
protected:
    // The templates are registered first because the pools make their effects from them. The pools
    // are already full when this returns: the tests read their sizes before running a frame.
    PoolManager& BuildPool(int puffs, int upgrades) {
        Content::RegisterStationTemplates(GetEngine().Templates());
        PoolManager* pool = nullptr;
        Build([&](Scene& scene) {
            pool = &scene.CreateObject("PoolManager").AddComponent<PoolManager>();
            pool->passengerPuffPoolSize = puffs;
            pool->upgradeEffectPoolSize = upgrades;
        });
        return *pool;
    }
    // Walks down from each root without looking at active state, so hidden effects count too.
    std::size_t ObjectCount() const {
        std::size_t count = 0;
        const Scene& scene = *engine->ActiveScene();
        // A lambda cannot name itself, so it gets itself as its second argument to recurse.
        const auto countTree = [&count](const SceneObject& object, const auto& self) -> void {
            ++count;
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                self(*object.GetChild(i), self);
            }
        };
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            countTree(*scene.GetRoot(i), countTree);
        }
        return count;
    }
};

TEST_F(PoolManagerTest, TheSixthOfSixRequestsTakesTheFirstEffectAgainAndNothingIsCreatedAfterStart) {
    PoolManager& pool = BuildPool(3, 5);
    ASSERT_EQ(pool.UpgradeParticles().Size(), 5u);
    ASSERT_EQ(pool.BoardingParticles().Size(), 3u);
    SceneObject* first = pool.UpgradeParticles().At(0);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(pool.UpgradeParticles().At(i)->ActiveSelf()) << "created hidden";
    }
    // Counted after the pools are filled, so a later difference can only come from the requests or
    // the frames.
    const std::size_t objects = ObjectCount();
    // Request i places its effect at x = i. Requests 0 to 4 use each effect once and request 5
    // takes the first again, moving it from x = 0 to x = 5. The queue then holds x = 1, 2, 3, 4,
    // 5.
    for (int i = 0; i < 6; ++i) {
        pool.GetUpgradeParticle({static_cast<float>(i), 0.0f, 0.0f});
    }
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(5.0f, 0.0f, 0.0f))
        << "moved away from its first place";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool.UpgradeParticles().At(4), first) << "and back at the end of the queue";
    EXPECT_EQ(pool.UpgradeParticles().At(0)->GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
    RunFrames(3);
    EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(PoolManagerTest, AnEffectHidesItselfWhenItEndsSoThatItsNextTurnPlaysAgain) {
    PoolManager& pool = BuildPool(1, 0);
    SceneObject& puff = *pool.BoardingParticles().At(0);
    const ParticleEffect& effect = *puff.GetComponent<ParticleEffect>();
    pool.GetPassengerPuffParticle({1.0f, 2.0f, 3.0f});
    RunFrames(1);
    EXPECT_TRUE(effect.IsPlaying());
    // The cast rounds down, so one more frame makes sure the whole duration has passed.
    RunFrames(static_cast<int>(effect.duration * 60.0f) + 1);
    EXPECT_FALSE(puff.ActiveSelf());
    pool.GetPassengerPuffParticle({4.0f, 5.0f, 6.0f});
    // No frame runs between the request and this check, so the request itself has to restart the
    // effect.
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(puff.GetTransform().Position(), glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST_F(PoolManagerTest, AnEmptyPoolIgnoresRequests) {
    PoolManager& pool = BuildPool(0, 0);
    pool.GetPassengerPuffParticle({1.0f, 0.0f, 0.0f});
    pool.GetUpgradeParticle({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(pool.BoardingParticles().Size(), 0u);
}

class CameraControllerTest : public EngineFixture {};

TEST_F(CameraControllerTest, TheConfettiShowsOnItsSignalAndStaysShown) {
    SceneObject* confetti = nullptr;
    Build([&](Scene& scene) {
        Content::BuildSignals(scene);
        SceneObject& camera = scene.CreateObject("Camera");
        confetti = &scene.CreateObject("Confetti", &camera);
        // The effect is short so that the 120 frames below, 2 s, last four times as long as it
        // plays.
        confetti->AddComponent<ParticleEffect>().duration = 0.5f;
        confetti->SetActive(false);
        // No field of the controller is set here, so it has to find the confetti by itself.
        camera.AddComponent<Scripts::Controllers::CameraController>();
    });
    RunFrames(5);
    EXPECT_FALSE(confetti->ActiveSelf());
    Scripts::Signals::UISignals::Instance(GetEngine())->OnPlayConfetti.Raise();
    EXPECT_TRUE(confetti->ActiveSelf());
    RunFrames(120);
    EXPECT_TRUE(confetti->ActiveSelf()) << "nothing hides it again within the level";
}

}  // namespace
}  // namespace Tollmere::Testing
