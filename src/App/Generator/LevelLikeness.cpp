/*
 * Decides whether two levels are the same layout by reducing each to a flat list of pieces and
 * pairing the lists up within small tolerances. The boards are compared first, then the pieces as
 * they stand, and then against the second level's mirror image. Train numbers are swapped for
 * train positions during the reduction, so the pairing never sees them.
 */
#include "App/Generator/LevelLikeness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tollmere::App {

namespace {

using Content::LevelDefinition;

// Nearer than this is the same place; a player would not see the difference.
constexpr float kSamePlace = 0.35f;
constexpr float kSameDegrees = 10.0f;

// Common form for trains, stops, end stops and rocks, so one comparison serves them all. Fields
// that a kind has no use for hold the same value in both levels and so never tell two pieces
// apart.
struct Piece {
    char kind = ' ';
    glm::vec2 at{0.0f};
    glm::vec2 owner{0.0f};  // where the piece's train stands
    float degrees = 0.0f;   // a train's heading or a rock's turn
    float size = 0.0f;      // seats, passengers, places or a rock's footprint
};

// Shortest way round the circle: 350 and 10 with a period of 360 are 340 apart one way, so the
// result is 20.
float DegreesApart(float a, float b, float period) {
    const float apart = std::fmod(std::abs(a - b), period);
    return std::min(apart, period - apart);
}

bool Alike(const Piece& a, const Piece& b) {
    // A rock's turn repeats every quarter: 5 and 88 degrees are 7 apart and count as alike.
    const float period = a.kind == 'O' ? 90.0f : 360.0f;
    return a.kind == b.kind && glm::length(a.at - b.at) < kSamePlace &&
           glm::length(a.owner - b.owner) < kSamePlace &&
           DegreesApart(a.degrees, b.degrees, period) < kSameDegrees && std::abs(a.size - b.size) < 0.01f;
}

std::vector<Piece> PiecesOf(const LevelDefinition& level, bool mirrored) {
    const float flip = mirrored ? -1.0f : 1.0f;
    const auto place = [flip](glm::vec2 at) { return glm::vec2(at.x * flip, at.y); };
    // Owners go through the same flip as the pieces, or a mirrored stop would not match its train.
    // A number that no train has gives the origin.
    const auto trainAt = [&](int number) {
        for (const Content::TrainDefinition& train : level.trains) {
            if (train.number == number) {
                return place(train.position);
            }
        }
        return glm::vec2(0.0f);
    };
    std::vector<Piece> pieces;
    for (const Content::TrainDefinition& train : level.trains) {
        // Packs three facts into one number: 12 seats in 3 wagons with a static route give 10312.
        // Mirroring negates the heading, so 30 becomes -30, which DegreesApart treats as equal to
        // 330.
        pieces.push_back({'T', place(train.position), place(train.position), flip * train.headingDegrees,
                          static_cast<float>(train.SeatCount() + 100 * static_cast<int>(train.wagons.size()) +
                                             (train.HasStaticRoute() ? 10000 : 0))});
    }
    for (const Content::StopDefinition& stop : level.stops) {
        pieces.push_back(
            {'S', place(stop.position), trainAt(stop.number), 0.0f, static_cast<float>(stop.passengers)});
    }
    for (const Content::EndStopDefinition& endStop : level.endStops) {
        pieces.push_back({'E', place(endStop.position), trainAt(endStop.number), 0.0f,
                          static_cast<float>(endStop.places.size())});
    }
    for (const Content::ObstacleDefinition& obstacle : level.obstacles) {
        pieces.push_back({'O', place(obstacle.position), glm::vec2(0.0f), flip * obstacle.rotationDegrees,
                          std::round(obstacle.size.x * obstacle.size.z * 10.0f)});
    }
    return pieces;
}

// Needs no mirrored form, since flipping left to right changes none of these measurements.
bool SameBoard(const Content::BoardDefinition& a, const Content::BoardDefinition& b) {
    if (a.disc != b.disc) {
        return false;
    }
    return a.disc ? std::abs(a.radius - b.radius) < kSamePlace
                  : std::abs(a.clampX - b.clampX) < kSamePlace && std::abs(a.clampZ - b.clampZ) < kSamePlace;
}

// Every piece of `a` matched to its own piece of `b`, and none of `b` left over.
bool SamePieces(const std::vector<Piece>& a, std::vector<Piece> b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const Piece& piece : a) {
        const auto match =
            std::find_if(b.begin(), b.end(), [&](const Piece& other) { return Alike(piece, other); });
        if (match == b.end()) {
            return false;
        }
        // A used piece is removed so it cannot match twice; `b` is taken by value for this.
        b.erase(match);
    }
    return true;
}

}  // namespace

bool IsCopyOrMirror(const LevelDefinition& a, const LevelDefinition& b) {
    if (!SameBoard(a.board, b.board)) {
        return false;
    }
    const std::vector<Piece> pieces = PiecesOf(a, false);
    return SamePieces(pieces, PiecesOf(b, false)) || SamePieces(pieces, PiecesOf(b, true));
}

}  // namespace Tollmere::App
