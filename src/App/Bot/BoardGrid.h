#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

// A point a stroke must pass through; `stop` is the index of the train's own stop it is, or -1.
struct StrokeVia {
    glm::vec2 at{0.0f};
    int stop = -1;
};

// The board as one train's driver sees it: nodes at the waypoint spacing, each with the cost of
// running through it, and the cheapest strokes a finger can draw across them.
class BoardGrid {
public:
    static constexpr float kBlocked = -1.0f;

    // `clearance` is the room kept from obstacles; around the `avoid` places (where the train
    // crashed before) running costs more.
    BoardGrid(const Content::LevelDefinition& level, const Content::LevelSceneValues& values, int train,
              float clearance, const std::vector<glm::vec2>& avoid);

    int Count() const { return _columns * _rows; }
    glm::vec2 Point(int node) const;
    int Nearest(glm::vec2 point) const;
    bool InsideDrawableArea(glm::vec2 point) const;
    // Nothing there to keep clear of: no obstacle, no other train or its end stop, not the own
    // end stop, no place to avoid, and no own stop other than those in `touchable`.
    bool IsFree(int node, const std::vector<bool>& touchable) const;
    std::size_t OwnStopCount() const { return _ownStops.size(); }

    // The cheapest stroke from `start` through `vias` in order into the own end stop, as board
    // points: the start, grid points, and the end stop's centre. On its way to one via it keeps
    // clear of the own stops it passes through later, as a wagon that touched one would board
    // there too early, and it turns by at most a right angle at a node, so the stroke never
    // doubles back. Empty when there is no such stroke.
    std::vector<glm::vec2> Stroke(glm::vec2 start, float headingDegrees,
                                  const std::vector<StrokeVia>& vias) const;

private:
    float Cost(int node) const { return _cost[static_cast<std::size_t>(node)]; }
    bool NearOwnStop(int node, std::size_t stop) const;

    const Content::LevelDefinition& _level;
    float _step;
    glm::vec2 _origin{0.0f};
    glm::vec2 _endStop{0.0f};
    int _columns = 0;
    int _rows = 0;
    std::vector<float> _cost;
    std::vector<bool> _ownEndStop;
    std::vector<bool> _free;
    std::vector<glm::vec2> _ownStops;
    // Per own stop, the nodes where a wagon running through would touch it.
    std::vector<std::vector<bool>> _nearOwnStop;
};

}  // namespace Tollmere::App
