#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace Tollmere::Content {

// The values the level scene sets on track play, from the "levelScene" object of game.json.
// Sizes are full box sizes in world units.
struct LevelSceneValues {
    float spaceBetweenWayPoints = 0.5f;
    float explosionForce = 8.0f;
    float explosionRadius = 6.0f;
    float upwardsModifier = 1.0f;

    // Physics layers by name; the roles below name one of them each.
    std::map<std::string, int, std::less<>> layers{{"Default", 0}, {"Board", 8}, {"EndStop", 9},
                                                   {"Train", 10},  {"Stop", 11}, {"Obstacle", 12}};
    int boardLayer = 8;      // the ground, where drawing rays land
    int endStopLayer = 9;    // end stops, which drawing rays look for first
    int trainLayer = 10;     // locomotives and wagons
    int stopLayer = 11;      // stops
    int obstacleLayer = 12;  // obstacles

    glm::vec3 locomotiveSize{0.8f, 0.6f, 1.2f};
    glm::vec3 wagonSize{0.8f, 0.5f, 1.1f};
    // Gap between the board and the bottom of a train's boxes, so that a running train does not
    // touch the ground.
    float rideHeight = 0.05f;
    glm::vec3 stopSize{1.6f, 0.3f, 1.6f};
    glm::vec3 endStopSize{2.0f, 0.3f, 2.0f};
    float groundThickness = 1.0f;
    // Around the drawable area, for a ground the file does not size.
    float groundMargin = 1.0f;
    // Drawn routes run at y = -0.5, below the board's collision surface at y = 0. Every mesh of
    // the level is drawn this much lower, so the route line shows on top of the ground.
    float meshDrop = 0.55f;
    // The camera placed for a level file that gives none: pitched down by this many degrees,
    // backed off until the whole ground fits the portrait screen.
    float cameraPitch = 60.0f;
    float cameraFieldOfView = 50.0f;
    // Waiting passengers and place markers stand on a grid this far apart.
    float passengerSpacing = 0.4f;

    // A wagon follows the waypoint three places behind the one before it (the locomotive
    // included), so that is how far apart they stand at the start.
    float WagonSpacing() const { return 3.0f * spaceBetweenWayPoints; }
    static std::uint32_t MaskOf(int layer) { return 1u << static_cast<unsigned>(layer); }
};

}  // namespace Tollmere::Content
