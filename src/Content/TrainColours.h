#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Content {

// The colour of a train number, shared by the train, its stops and its end stop. The colours are
// told apart by people with the common colour-vision deficiencies, and each is light enough for
// the white number label drawn on it. Numbers wrap around the palette; negative numbers too.
glm::vec4 TrainColour(int number);

// How many distinct train colours there are before they repeat.
int TrainColourCount();

}  // namespace Tollmere::Content
