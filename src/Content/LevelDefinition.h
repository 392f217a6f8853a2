#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::Content {

// A level layout as read from its file and checked. Board positions are [x, z] on the board's
// top surface (y = 0); level and world coordinates are the same, since every level root sits at
// the origin with identity rotation and unit scale.

// Train and stop numbers run from 1 to this; the palette has a colour for each.
constexpr int kMaxTrainNumber = 9;
// No level reaches this far from its centre, on any axis.
constexpr float kFarthestBoardCoordinate = 1000.0f;

struct BoardDefinition {
    // The drawable area: a rectangle (clampX, clampZ, as the route clamps them) or a disc.
    bool disc = false;
    float clampX = 0.0f;
    float clampZ = 0.0f;
    float radius = 5.0f;
    // The ground under it, as a rectangle on the board.
    glm::vec2 groundCentre{0.0f};
    glm::vec2 groundSize{0.0f};
};

struct CameraDefinition {
    // Without a camera in the file, one is placed that frames the whole ground.
    bool given = false;
    glm::vec3 position{0.0f};
    std::optional<glm::vec3> lookAt;
    glm::vec3 rotationDegrees{0.0f};  // about x, then y, then z; used without lookAt
    float fieldOfView = 50.0f;
};

struct WagonDefinition {
    // Seat markers in the wagon's own space.
    std::vector<glm::vec3> seats;
};

struct TrainDefinition {
    int number = 1;
    glm::vec2 position{0.0f};
    float headingDegrees = 0.0f;  // 0 faces +z, 90 faces +x
    std::vector<WagonDefinition> wagons;
    // A fixed route: the train gets it one second after its first frame instead of a drawn one.
    std::vector<glm::vec2> route;

    bool HasStaticRoute() const { return !route.empty(); }
    int SeatCount() const {
        int seats = 0;
        for (const WagonDefinition& wagon : wagons) {
            seats += static_cast<int>(wagon.seats.size());
        }
        return seats;
    }
};

struct StopDefinition {
    int number = 1;
    glm::vec2 position{0.0f};
    int passengers = 0;
};

struct EndStopDefinition {
    int number = 1;
    glm::vec2 position{0.0f};
    // Place markers as offsets [x, z] from the end stop's centre.
    std::vector<glm::vec2> places;
};

struct ObstacleDefinition {
    glm::vec2 position{0.0f};
    glm::vec3 size{1.0f};
    float rotationDegrees = 0.0f;
    std::string tag = "Obstacle";
};

struct SpawnerDefinition {
    glm::vec2 position{0.0f};
    float scanRadius = 5.0f;
    std::uint32_t layerMask = 0;
};

struct LevelDefinition {
    std::string name;
    BoardDefinition board;
    CameraDefinition camera;
    std::vector<TrainDefinition> trains;
    std::vector<StopDefinition> stops;
    std::vector<EndStopDefinition> endStops;
    std::vector<ObstacleDefinition> obstacles;
    std::vector<SpawnerDefinition> spawners;
};

}  // namespace Tollmere::Content
