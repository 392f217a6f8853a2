#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Tollmere::Bench {

class LevelRun;

// The same bodies as a running level, in a bare Bullet world of their own, moving the same way:
// every collider of the level scene becomes a box in the same place, the colliders of each rigid
// body a compound on a body of their own (solids) and an object without contact response
// (triggers), as the engine lays them out, and each step puts every body and each of its boxes
// where the level had them in the same frame of a recorded stretch of play. What it leaves out is
// exactly what the engine adds: the game, the hooks, the contact events and the pose copying.
class BareReplay {
public:
    // Records `frames` frames of the run from where it stands; the run goes on `frames` frames.
    static std::unique_ptr<BareReplay> Record(LevelRun& run, int frames);
    ~BareReplay();
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    // Puts the bodies where the next recorded frame had them and steps the world once.
    void Step();

    std::size_t MovingBodyCount() const { return _bodies.size(); }
    std::size_t StaticCount() const { return _statics.size(); }
    std::size_t FrameCount() const { return _frameCount; }

private:
    struct Body {
        std::unique_ptr<btCompoundShape> solids;
        std::unique_ptr<btCompoundShape> triggers;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionObject> triggerObject;
        // Per recorded frame: the body's pose, then each solid's and each trigger's pose in it.
        std::vector<btTransform> poses;
    };

    BareReplay();

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btBoxShape>> _boxes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<Body> _bodies;
    std::size_t _frameCount = 0;
    std::size_t _next = 0;
};

// The benchmark loop of a bare step: plays one attempt of the run while every train runs to learn
// how long that lasts, records as many frames of the next attempt, then times one replayed step
// per iteration on this thread's processor time. Counters: `moving` and `static` bodies, `frames`.
void TimeBareReplay(benchmark::State& state, LevelRun& run);

}  // namespace Tollmere::Bench
