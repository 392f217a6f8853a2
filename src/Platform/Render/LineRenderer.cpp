/*
 * Edits the point list of a polyline behind range checks. Access by index, for writing and for
 * reading, goes through IndexIsInside first, so a bad index ends in a log line and never reaches
 * the vector.
 */
#include "Platform/Render/LineRenderer.h"

#include <string>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

namespace {
void Complain(const LineRenderer& line, const std::string& sentence) {
    line.GetSceneObject().GetScene().Context().GetLog().Write(
        "Line renderer of \"" + line.GetSceneObject().Name() + "\": " + sentence);
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Complain(*this, "position count " + std::to_string(count) + " is negative; it stays " +
                            std::to_string(PositionCount()) + ".");
        return;
    }
    // Points below the new count keep their values: going from 2 to 4 leaves points 0 and 1 as
    // they were. The cast needs the early return above, since -1 would become a huge size.
    _positions.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

// The operation name only goes into the log line. On an empty line even index 0 fails.
bool LineRenderer::IndexIsInside(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount()) {
        return true;
    }
    Complain(*this, std::string(operation) + " index " + std::to_string(index) + " is outside the " +
                        std::to_string(PositionCount()) + " positions; nothing is done.");
    return false;
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (IndexIsInside(index, "SetPosition")) {
        _positions[static_cast<std::size_t>(index)] = position;
    }
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return IndexIsInside(index, "GetPosition") ? _positions[static_cast<std::size_t>(index)]
                                               : glm::vec3(0.0f);
}

}  // namespace Tollmere::Platform
