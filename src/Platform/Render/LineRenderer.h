#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// How a line is laid on the board: a plain band, or a railway track of two rails in its colour
// over sleepers in a darker shade of it.
enum class LineStyle { Ribbon, Track };

// A polyline in world space (a drawn route), drawn flat, `width` wide, in `colour`.
class LineRenderer final : public Component {
public:
    bool enabled = true;
    float width = 0.2f;
    glm::vec4 colour{1.0f};
    LineStyle style = LineStyle::Ribbon;
    // Between the sleepers' centres along a track.
    float sleeperSpacing = 0.25f;

    // Drawn this far above the points, so a route drawn on the board is not lost in it.
    static constexpr float kLift = 0.03f;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin or drops points from the end. A negative count is
    // refused with a log line.
    void SetPositionCount(int count);
    // An index outside [0, PositionCount()) is refused with a log line and changes nothing.
    void SetPosition(int index, glm::vec3 position);
    // An index outside the line logs and gives the origin.
    glm::vec3 GetPosition(int index) const;
    const std::vector<glm::vec3>& Positions() const { return _positions; }

private:
    bool IndexIsInside(int index, const char* operation) const;

    std::vector<glm::vec3> _positions;
};

}  // namespace Tollmere::Platform
