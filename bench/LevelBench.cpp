// The level scene of the busiest layout we have (tests/Fixtures/levels/rush-hour.json: four trains
// of three wagons on static routes, four stops and four end stops), headless and without drawing:
// one frame while every train runs, a bare Bullet step of the same bodies moving the same way for
// comparison, and a reload of the level scene for a new attempt up to its first frame.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "App/GameSession.h"
#include "Content/GameContent.h"
#include "Platform/Core/Scene.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace {

using namespace Tollmere;
namespace fs = std::filesystem;
using Scripts::Controllers::VehicleController;

const fs::path kFixtures = fs::path(TOLLMERE_SOURCE_CONTENT_DIR) / ".." / "tests" / "Fixtures" / "levels";

// The shipped content with the rush-hour layout as the first designed level, so the level scene
// also holds every shipped layout beside the one played.
class RushHourSession {
public:
    RushHourSession() {
        _content = fs::temp_directory_path() / ("tollmere-level-bench-" + std::to_string(::getpid()));
        fs::remove_all(_content);
        fs::copy(TOLLMERE_SOURCE_CONTENT_DIR, _content, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(fs::path(TOLLMERE_SOURCE_CONTENT_DIR) / "levels")) {
            const int number = std::stoi(entry.path().stem().string());
            fs::copy_file(entry.path(), _content / "levels" / (FileName(number + 1)),
                          fs::copy_options::overwrite_existing);
        }
        fs::copy_file(kFixtures / "rush-hour.json", _content / "levels" / "001.json",
                      fs::copy_options::overwrite_existing);

        App::SessionOptions options;
        options.persistentStore = false;
        options.recordHaptics = true;
        options.recordSdk = true;
        options.manualClockStart = 1'767'268'800.0;
        options.content.directory = _content;
        _loaded = Content::LoadGameContent(_content, options.content).empty();
        _session = std::make_unique<App::GameSession>(std::move(options));
        for (int i = 0; i < 600 && _session->GetEngine().Scenes().ActiveSceneIndex() != 1; ++i) {
            _session->RunFrames(1);
        }
    }
    ~RushHourSession() {
        _session.reset();
        std::error_code ignored;
        fs::remove_all(_content, ignored);
    }

    bool Loaded() const { return _loaded; }
    App::GameSession& Session() { return *_session; }

    static std::string FileName(int number) {
        std::string digits = std::to_string(number);
        return std::string(3 - digits.size(), '0') + digits + ".json";
    }

    // Asks for the level scene and runs frames until its trains have had their first frame
    // (which collects their wagons). Returns the frames it took.
    int LoadLevel() {
        const Platform::Ref<Scripts::Managers::LevelManager> previous(
            Scripts::Managers::LevelManager::Instance());
        Scripts::Signals::CoreGameSignals::Instance()->OnLevelLoad.Raise(2);
        for (int frames = 1; frames <= 20; ++frames) {
            _session->RunFrames(1);
            const auto* referee = Scripts::Managers::LevelManager::Instance();
            if (referee && referee != previous.Get()) {
                const std::vector<VehicleController*> trains = Trains();
                if (!trains.empty() && !trains.front()->GetWagons().empty()) {
                    return frames;
                }
            }
        }
        return -1;
    }

    std::vector<VehicleController*> Trains() {
        return _session->GetEngine().ActiveScene()->FindComponents<VehicleController>();
    }

    bool AllRunning() {
        const std::vector<VehicleController*> trains = Trains();
        for (const VehicleController* train : trains) {
            if (!train->IsMoving()) {
                return false;
            }
        }
        return !trains.empty();
    }

    // A fresh attempt, run until every train is on its way.
    bool StartRunning() {
        if (LoadLevel() < 0) {
            return false;
        }
        for (int i = 0; i < 600 && !AllRunning(); ++i) {
            _session->RunFrames(1);
        }
        return AllRunning();
    }

private:
    fs::path _content;
    bool _loaded = false;
    std::unique_ptr<App::GameSession> _session;
};

void BM_LevelFrameWhileEveryTrainRuns(benchmark::State& state) {
    RushHourSession rushHour;
    if (!rushHour.Loaded() || !rushHour.StartRunning()) {
        state.SkipWithError("the rush-hour level did not load and start");
        return;
    }
    std::int64_t reloads = 0;
    for (auto _ : state) {
        if (!rushHour.AllRunning()) {
            state.PauseTiming();
            ++reloads;
            if (!rushHour.StartRunning()) {
                state.SkipWithError("the rush-hour level did not start again");
                break;
            }
            state.ResumeTiming();
        }
        rushHour.Session().RunFrames(1);
    }
    state.counters["trains"] = static_cast<double>(rushHour.Trains().size());
    state.counters["reloads"] = static_cast<double>(reloads);
}
BENCHMARK(BM_LevelFrameWhileEveryTrainRuns)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The same bodies in a bare Bullet world: 4 kinematic train roots, 12 dynamic wagons without
// gravity, each moved half a unit up its lane every other step as the trains are; the ground, the
// 4 stops and the 4 end stops as static objects (the stops and end stops without contact response).
void BM_BareBulletStepOfTheSameBodies(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto addStatic = [&](btVector3 halfSize, btVector3 at, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(halfSize));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        if (trigger) {
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        world.addCollisionObject(object.get(), 1, -1);
        objects.push_back(std::move(object));
    };
    addStatic({7, 0.5f, 14}, {0, -0.5f, -1}, false);
    const float lanes[4] = {-4.5f, -1.5f, 1.5f, 4.5f};
    for (float x : lanes) {
        addStatic({0.8f, 0.15f, 0.8f}, {x + 1, 0.15f, -2}, true);
        addStatic({1, 0.15f, 1}, {x, 0.15f, 11}, true);
    }
    struct Mover {
        btRigidBody* body;
        float x;
        float z;
    };
    std::vector<Mover> movers;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    auto addMover = [&](btVector3 halfSize, float x, float z, bool kinematic) {
        shapes.push_back(std::make_unique<btBoxShape>(halfSize));
        btVector3 inertia(0, 0, 0);
        const float mass = kinematic ? 0.0f : 1.0f;
        if (!kinematic) {
            shapes.back()->calculateLocalInertia(mass, inertia);
        }
        motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(x, 0.35f, z))));
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            mass, motions.back().get(), shapes.back().get(), inertia)));
        btRigidBody* body = bodies.back().get();
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body, 1, -1);
        if (!kinematic) {
            body->setGravity(btVector3(0, 0, 0));
        }
        movers.push_back({body, x, z});
    };
    for (float x : lanes) {
        addMover({0.4f, 0.3f, 0.6f}, x, -8, true);
        for (int w = 1; w <= 3; ++w) {
            addMover({0.4f, 0.25f, 0.55f}, x, -8 - 1.5f * static_cast<float>(w), false);
        }
    }
    int step = 0;
    for (auto _ : state) {
        const float advance = 0.25f * static_cast<float>(step % 76);
        for (Mover& mover : movers) {
            const btTransform pose(btQuaternion::getIdentity(), btVector3(mover.x, 0.35f, mover.z + advance));
            mover.body->getMotionState()->setWorldTransform(pose);
            mover.body->setWorldTransform(pose);
        }
        world.stepSimulation(1.0f / 60.0f, 0);
        ++step;
    }
    for (auto& object : objects) {
        world.removeCollisionObject(object.get());
    }
    for (auto& body : bodies) {
        world.removeRigidBody(body.get());
    }
}
BENCHMARK(BM_BareBulletStepOfTheSameBodies)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// A new attempt: the level scene torn down and built again, the chosen layout filled and every
// train through its first frame.
void BM_LevelReloadToFirstFrame(benchmark::State& state) {
    RushHourSession rushHour;
    if (!rushHour.Loaded() || rushHour.LoadLevel() < 0) {
        state.SkipWithError("the rush-hour level did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        frames = rushHour.LoadLevel();
        if (frames < 0) {
            state.SkipWithError("the level scene did not come back");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelReloadToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
