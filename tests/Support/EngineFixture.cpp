/*
 * Creates the engine on an empty scene and steps it by hand, a fixed sixtieth of a second a frame.
 */
#include "Support/EngineFixture.h"

namespace Tollmere::Testing {

EngineFixture::EngineFixture() : engine(MakeEngineWithEmptyScene()) {}

EngineFixture::~EngineFixture() {
    engine.reset();
}

void EngineFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine->RunFrame(1.0 / 60.0);
    }
}

}  // namespace Tollmere::Testing
