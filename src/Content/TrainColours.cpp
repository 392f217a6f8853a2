#include "Content/TrainColours.h"

#include <array>

namespace Tollmere::Content {

namespace {

constexpr glm::vec4 FromBytes(int red, int green, int blue) {
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f, 1.0f};
}

// A palette designed for colour-blind safety; its black is replaced by a mid grey, which reads
// against the dark board and still carries a white label.
constexpr std::array<glm::vec4, 8> kColours = {
    FromBytes(213, 94, 0),     // vermillion
    FromBytes(0, 114, 178),    // blue
    FromBytes(230, 159, 0),    // orange
    FromBytes(0, 158, 115),    // bluish green
    FromBytes(204, 121, 167),  // reddish purple
    FromBytes(86, 180, 233),   // sky blue
    FromBytes(240, 228, 66),   // yellow
    FromBytes(128, 128, 128),  // grey
};

}  // namespace

glm::vec4 TrainColour(int number) {
    const int count = static_cast<int>(kColours.size());
    return kColours[static_cast<std::size_t>(((number % count) + count) % count)];
}

int TrainColourCount() {
    return static_cast<int>(kColours.size());
}

}  // namespace Tollmere::Content
