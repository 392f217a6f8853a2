/*
 * Works out where the boxes of a level stand and answers whether two of them share volume or one
 * lies on the board. The footprint functions turn definitions and scene sizes into a common
 * rotated box, which Overlaps and InsideGround then take without knowing what it stands for. Board
 * vectors hold x and z, so the y of a vec2 is the world's z throughout. One small tolerance
 * absorbs rounding in the overlap, disc and ground tests.
 */
#include "Content/LevelGeometry.h"

#include <algorithm>
#include <cmath>

namespace Tollmere::Content {

namespace {

// Shared volume thinner than this counts as touching: content is written to a few decimals.
constexpr float kOverlapTolerance = 1e-4f;

// A quarter turn on the board: forward (0, 1), which is +z, gives right (1, 0), which is +x.
glm::vec2 RightOf(glm::vec2 forward) {
    return {forward.y, -forward.x};
}

// The half-extent of a footprint's projection onto a unit axis.
float Reach(const Footprint& box, glm::vec2 axis) {
    const glm::vec2 forward = HeadingDirection(box.headingDegrees);
    // With half-sizes (1, 2) and heading 0 this is 1 along the x axis and 2 along the z axis;
    // turned by 90 degrees the two swap.
    return std::abs(glm::dot(RightOf(forward), axis)) * box.halfSize.x +
           std::abs(glm::dot(forward, axis)) * box.halfSize.y;
}

}  // namespace

// The angle is measured from +z towards +x, so the sine goes to x and the cosine to z.
glm::vec2 HeadingDirection(float headingDegrees) {
    const float radians = glm::radians(headingDegrees);
    return {std::sin(radians), std::cos(radians)};
}

// Goes round the box in order: front right, front left, back left, back right.
std::array<glm::vec2, 4> Footprint::Corners() const {
    const glm::vec2 forward = HeadingDirection(headingDegrees) * halfSize.y;
    const glm::vec2 right = RightOf(HeadingDirection(headingDegrees)) * halfSize.x;
    return {centre + forward + right, centre + forward - right, centre - forward - right,
            centre - forward + right};
}

// Index 0 is already one spacing behind the train. With heading 0 and a spacing of 2, wagon 1 is
// offset by (0, -4).
glm::vec2 WagonOffset(const TrainDefinition& train, std::size_t index, const LevelSceneValues& values) {
    return -HeadingDirection(train.headingDegrees) * (values.WagonSpacing() * static_cast<float>(index + 1));
}

// Trains float at the ride height, so the height span starts there and not at the board's surface.
Footprint LocomotiveFootprint(const TrainDefinition& train, const LevelSceneValues& values) {
    return Footprint{train.position, glm::vec2(values.locomotiveSize.x, values.locomotiveSize.z) * 0.5f,
                     train.headingDegrees, values.rideHeight, values.rideHeight + values.locomotiveSize.y};
}

Footprint WagonFootprint(const TrainDefinition& train, std::size_t index, const LevelSceneValues& values) {
    return Footprint{train.position + WagonOffset(train, index, values),
                     glm::vec2(values.wagonSize.x, values.wagonSize.z) * 0.5f, train.headingDegrees,
                     values.rideHeight, values.rideHeight + values.wagonSize.y};
}

// Stops and end stops have no heading of their own; their boxes stay lined up with the board's
// axes.
Footprint StopFootprint(const StopDefinition& stop, const LevelSceneValues& values) {
    return Footprint{stop.position, glm::vec2(values.stopSize.x, values.stopSize.z) * 0.5f, 0.0f, 0.0f,
                     values.stopSize.y};
}

Footprint EndStopFootprint(const EndStopDefinition& endStop, const LevelSceneValues& values) {
    return Footprint{endStop.position, glm::vec2(values.endStopSize.x, values.endStopSize.z) * 0.5f, 0.0f,
                     0.0f, values.endStopSize.y};
}

Footprint ObstacleFootprint(const ObstacleDefinition& obstacle) {
    return Footprint{obstacle.position, glm::vec2(obstacle.size.x, obstacle.size.z) * 0.5f,
                     obstacle.rotationDegrees, 0.0f, obstacle.size.y};
}

// Compares the height spans first, then looks for an edge direction in which the boxes are apart.
bool Overlaps(const Footprint& a, const Footprint& b) {
    if (std::min(a.top, b.top) - std::max(a.bottom, b.bottom) <= kOverlapTolerance) {
        return false;
    }
    // Two rectangles are apart when one of their four edge directions separates them.
    const glm::vec2 axes[4] = {
        HeadingDirection(a.headingDegrees), RightOf(HeadingDirection(a.headingDegrees)),
        HeadingDirection(b.headingDegrees), RightOf(HeadingDirection(b.headingDegrees))};
    for (const glm::vec2& axis : axes) {
        const float distance = std::abs(glm::dot(b.centre - a.centre, axis));
        // Two unturned boxes of half-width 1 with centres 2 apart along x give 1 + 1 - 2 = 0,
        // which counts as touching. One such direction settles it.
        if (Reach(a, axis) + Reach(b, axis) - distance <= kOverlapTolerance) {
            return false;
        }
    }
    return true;
}

bool InsideDrawableArea(const BoardDefinition& board, glm::vec2 point) {
    if (board.disc) {
        return glm::length(point - glm::vec2(0.0f, -0.5f)) <= board.radius + kOverlapTolerance;
    }
    // The far z side ends 2 short of the clamp: clampZ 5 allows z from -5 to 3.
    return point.x >= -board.clampX && point.x <= board.clampX && point.y >= -board.clampZ &&
           point.y <= board.clampZ - 2.0f;
}

bool InsideGround(const BoardDefinition& board, glm::vec2 point) {
    const glm::vec2 offset = glm::abs(point - board.groundCentre);
    const glm::vec2 half = board.groundSize * 0.5f + glm::vec2(kOverlapTolerance);
    return offset.x <= half.x && offset.y <= half.y;
}

// The ground is a convex rectangle, so a box whose four corners are inside lies inside as a whole.
bool InsideGround(const BoardDefinition& board, const Footprint& footprint) {
    for (const glm::vec2& corner : footprint.Corners()) {
        if (!InsideGround(board, corner)) {
            return false;
        }
    }
    return true;
}

}  // namespace Tollmere::Content
