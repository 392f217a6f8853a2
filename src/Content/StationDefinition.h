#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::Content {

// The main screen's station (the "station" object of content/game.json). Positions are in the station's own
// frame, the "line": the trains run along its x axis, and the line is turned about world y by `lineRotationY`
// degrees to sit under the main screen's camera.
struct StationTrainDefinition {
    int number = 1;             // the colour and label of the locomotive
    glm::vec3 basePoint{0.0f};  // the nose of the train at the platform
    float facing = 1.0f;        // +1: the nose points along +x; -1: along -x
};

struct StationPlacesDefinition {
    glm::vec3 start{0.0f};
    glm::vec3 step{1.0f, 0.0f, 0.0f};  // to the next place in a row
    glm::vec3 rowStep{0.0f};           // to the next row
    int perRow = 10;
};

struct StationTunnelDefinition {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

struct StationDefinition {
    float lineRotationY = 0.0f;
    float trainArrivalTime = 2.0f;
    float firstTrainDestinationLocalPosX = 20.0f;
    float secondTrainDestinationLocalPosX = -20.0f;
    std::vector<StationTrainDefinition> trains;
    // Wagons of the body of each train level, in level order: one body and one boarding group per
    // level, with a door per wagon.
    std::vector<int> bodies;
    glm::vec3 locomotiveSize{1.6f, 1.0f, 1.1f};  // x along the line
    glm::vec3 wagonSize{1.3f, 0.9f, 1.0f};
    float wagonGap = 0.15f;
    int waitingPlaceCount = 1;  // per train
    StationPlacesDefinition firstTrainWaitingPos;
    StationPlacesDefinition secondTrainWaitingPos;
    glm::vec3 firstTrainPassengerPos{0.0f};
    glm::vec3 firstTrainLeavingPos{0.0f};
    glm::vec3 secondTrainPassengerPos{0.0f};
    glm::vec3 secondTrainLeavingPos{0.0f};
    std::vector<StationTunnelDefinition> tunnels;
    // Scenery: the platform between the tracks and the length of the rails, centred on x = 0.
    StationTunnelDefinition platform{{0.0f, 0.3f, 0.0f}, {12.0f, 0.6f, 2.4f}};
    float trackLength = 60.0f;
    int passengerPuffPoolSize = 1;
    int upgradeEffectPoolSize = 5;
    std::vector<int> addCustomerPrices;
    std::vector<int> addWagonPrices;
    std::vector<int> addTripPrices;

    // The passenger figure after every customer step on offer, from the new station's 2.
    int LargestPassengerFigure() const { return 2 + 2 * static_cast<int>(addCustomerPrices.size()); }
    // Along the line from the nose (x = 0) towards the tail, for a train facing +x.
    float WagonCentre(int wagonIndex) const {
        return -(locomotiveSize.x + wagonGap + wagonSize.x * 0.5f +
                 static_cast<float>(wagonIndex) * (wagonSize.x + wagonGap));
    }
    glm::vec3 WaitingPlace(const StationPlacesDefinition& places, int index) const {
        const int perRow = places.perRow > 0 ? places.perRow : 1;
        return places.start + places.step * static_cast<float>(index % perRow) +
               places.rowStep * static_cast<float>(index / perRow);
    }
};

}  // namespace Tollmere::Content
