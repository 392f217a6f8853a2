#pragma once

#include <glm/glm.hpp>

#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Objects {

// The finger of a train's grab hint. While the hint is shown it presses on the train and draws a
// short stroke away from it, again and again, so a new player sees that a route is dragged out
// of the train; hiding the hint (the first touch does) ends the loop, and showing it again
// starts the stroke afresh from the train.
class GrabHintStroke : public Platform::Behaviour {
public:
    // Where the stroke ends, from where the finger first stood, in its parent's space.
    glm::vec3 stroke{0.0f, 0.0f, 1.5f};
    float strokeSeconds = 1.1f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    glm::vec3 _pressPoint{0.0f};
};

}  // namespace Tollmere::Scripts::Objects
