#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

class BoardGrid;

// The routes worth drawing for one train, as board points [x, z] from its start into its end
// stop, each one stroke that never doubles back, around the obstacles and inside the drawable
// area, keeping clear of the own stops it is not heading for yet.
class RoutePlanner {
public:
    // The least wait a loop can give: a smaller loop would turn sharper than a stroke does.
    static constexpr int kLeastWait = 8;

    RoutePlanner(const Content::LevelDefinition& level, const Content::LevelSceneValues& values, int train);
    ~RoutePlanner();
    RoutePlanner(const RoutePlanner&) = delete;
    RoutePlanner& operator=(const RoutePlanner&) = delete;

    // Best first: the shortest way, through the best order of the train's stops; the same order
    // with a run-in straight into the end stop from each side; the shortest way through each
    // other order of the stops (up to 24 orders in all), shortest first. Empty when the train
    // cannot reach its end stop at all.
    const std::vector<std::vector<glm::vec2>>& Ways() const { return _ways; }

    // Detours through other parts of the board, in the best order of the stops: ways that arrive
    // later, shortest first. Worked out on asking, as most levels are won without them.
    std::vector<std::vector<glm::vec2>> Detours() const;

    // The shortest way through the stops in the order the level lists them.
    std::vector<glm::vec2> ListedOrderWay() const;

    // The shortest way in the best order that keeps away from `avoid` as far as it can.
    std::vector<glm::vec2> WayAvoiding(const std::vector<glm::vec2>& avoid) const;

    // `way` with a loop (or a few, one over the other) drawn where the board has room for it, as
    // early as it can, so that the train arrives `waitWaypoints` waypoints later: the wait of a
    // train that lets another one pass first. `way` itself for no wait; empty when the wait is
    // shorter than kLeastWait or no loop fits anywhere along the way.
    std::vector<glm::vec2> WithWait(const std::vector<glm::vec2>& way, int waitWaypoints) const;

private:
    std::vector<glm::vec2> Through(const BoardGrid& grid, const std::vector<std::size_t>& order,
                                   const std::vector<glm::vec2>& before,
                                   const std::vector<glm::vec2>& after) const;

    const Content::LevelDefinition& _level;
    const Content::LevelSceneValues& _values;
    int _train;
    glm::vec2 _start{0.0f};
    float _heading = 0.0f;
    std::vector<glm::vec2> _stops;
    float _clearance = 0.0f;
    std::unique_ptr<BoardGrid> _grid;
    std::vector<std::size_t> _bestOrder;
    float _shortestLength = 0.0f;
    std::vector<std::vector<glm::vec2>> _ways;
};

// What a finger draws for `way`: the way at half the waypoint spacing, so that the drawing places
// a waypoint wherever the spacing allows.
std::vector<glm::vec2> FingerPathOf(const std::vector<glm::vec2>& way, float spacing);

}  // namespace Tollmere::App
