#include "Platform/Physics/PhysicsWorld.h"

namespace Tollmere::Platform {

void PhysicsWorld::Step(float) { (void)_engine; }

}  // namespace Tollmere::Platform
