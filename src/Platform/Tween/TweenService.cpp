#include "Platform/Tween/TweenService.h"

namespace Tollmere::Platform {

void TweenService::Update(float, float) { (void)_engine; }

}  // namespace Tollmere::Platform
