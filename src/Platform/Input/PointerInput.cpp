#include "Platform/Input/PointerInput.h"

namespace Tollmere::Platform {

void PointerInput::ProcessFrame() { (void)_engine; }

}  // namespace Tollmere::Platform
