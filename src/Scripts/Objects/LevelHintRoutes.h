#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"

namespace Tollmere::Scripts::Objects {

// On a level's root: the level's winning route for each train that draws its own, as the board
// points [x, z] a finger passes through, which the in-level hint lays out. Empty when the level
// ships none, with `unavailable` saying why.
class LevelHintRoutes : public Platform::Component {
public:
    struct Route {
        int train = 0;
        std::vector<glm::vec2> path;
    };
    std::vector<Route> routes;
    std::string unavailable;

    // Null when the train has no route here.
    const Route* RouteOf(int train) const {
        for (const Route& route : routes) {
            if (route.train == train) {
                return &route;
            }
        }
        return nullptr;
    }
};

}  // namespace Tollmere::Scripts::Objects
