#include "App/Generator/LevelFamilies.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "App/Generator/CandidateParts.h"

namespace Tollmere::App {

namespace {

using Json = nlohmann::json;

// The waypoint spacing of game.json, which fixed routes are laid at.
constexpr float kSpacing = 0.5f;
constexpr float kPi = 3.14159265f;

// A level file with the board and name set and empty lists to fill.
Json NewLevel(const char* title, int number, Json board) {
    return Json{{"name", fmt::format("{} {}", title, number)},
                {"board", std::move(board)},
                {"trains", Json::array()},
                {"stops", Json::array()},
                {"endStops", Json::array()},
                {"obstacles", Json::array()}};
}

// Where a locomotive heading up the board (+z) with `wagons` behind it stands nearest the bottom
// of a board `z` deep and still has every wagon on the ground.
float BottomRow(float z, int wagons) {
    return -z + std::max(2.5f, 1.5f * static_cast<float>(wagons) + 0.6f);
}

// End stops sit this far under the top of the drawable area, so a finger finds them inside it.
float TopRow(float z) {
    return z - 3.0f;
}

// Every draw stands in a statement of its own (or in a braced list, which runs left to right): the
// order of a call's arguments is the compiler's choice, and the web build's compiler takes them
// the other way round, so two draws in one call made different levels there. The order kept is
// the one the native build always took, so no level drawn before changed.

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}

// A point beside the line from `a` to `b`, `t` of the way along and `side` to its right.
glm::vec2 Beside(glm::vec2 a, glm::vec2 b, float t, float side) {
    const glm::vec2 along = glm::normalize(b - a);
    return Lerp(a, b, t) + glm::vec2(along.y, -along.x) * side;
}

float HeadingTowards(glm::vec2 from, glm::vec2 to) {
    return std::atan2(to.x - from.x, to.y - from.y) * 180.0f / kPi;
}

// A point drawn by `draw` at least `distance` from every one of `taken`, from a few tries (the
// last try when none is): stops drawn near crossing ways would often stand on each other.
glm::vec2 Apart(const std::vector<glm::vec2>& taken, float distance, const std::function<glm::vec2()>& draw) {
    glm::vec2 at{0.0f};
    for (int attempt = 0; attempt < 20; ++attempt) {
        at = draw();
        if (std::all_of(taken.begin(), taken.end(),
                        [&](glm::vec2 other) { return glm::length(other - at) >= distance; })) {
            break;
        }
    }
    return at;
}

std::vector<int> Seats(CandidateRandom& random, int wagons, int most) {
    std::vector<int> seats;
    for (int i = 0; i < wagons; ++i) {
        seats.push_back(random.Whole(1, most));
    }
    return seats;
}

// One drawn train from `start` through a stop of its first wagon's seats into its end stop.
void AddTrainWithStop(Json& level, int number, glm::vec2 start, float heading, const std::vector<int>& seats,
                      glm::vec2 stop, glm::vec2 end) {
    level["trains"].push_back(TrainPiece(number, start, heading, seats));
    level["stops"].push_back(StopPiece(number, stop, seats.front()));
    level["endStops"].push_back(EndStopPiece(number, end, SeatsOf(seats)));
}

// An order of 0..n-1 that moves every one (n > 1), so that every route has to cross another.
std::vector<int> Derangement(CandidateRandom& random, int n) {
    std::vector<int> order(static_cast<std::size_t>(n));
    for (;;) {
        std::iota(order.begin(), order.end(), 0);
        random.Shuffle(order);
        bool moved = true;
        for (int i = 0; i < n; ++i) {
            moved = moved && order[static_cast<std::size_t>(i)] != i;
        }
        if (moved) {
            return order;
        }
    }
}

Json FirstRoutes(CandidateRandom& random, int number) {
    const float x = random.Between(3.0f, 4.0f);
    const float z = 7.0f;
    Json level = NewLevel("First route", number, ClampBoard(x, z));
    const std::vector<int> seats = Seats(random, 1, 2);
    const glm::vec2 start{random.Between(-x + 1.0f, x - 1.0f), BottomRow(z, 1)};
    const glm::vec2 end{random.Between(-x + 1.2f, x - 1.2f), TopRow(z)};
    const float offset = random.Between(-1.0f, 1.0f);
    const float along = random.Between(0.35f, 0.6f);
    AddTrainWithStop(level, 1, start, 0.0f, seats, Beside(start, end, along, offset), end);
    return level;
}

Json StopsAndSeats(CandidateRandom& random, int number) {
    const float x = 4.0f;
    const float z = 7.5f;
    Json level = NewLevel("Stops and seats", number, ClampBoard(x, z));
    const std::vector<int> seats = Seats(random, 2, 3);
    const glm::vec2 start{random.Between(-2.0f, 2.0f), BottomRow(z, 2)};
    const glm::vec2 end{random.Between(-2.0f, 2.0f), TopRow(z)};
    const float side = random.Chance(0.5f) ? 1.3f : -1.3f;
    level["trains"].push_back(TrainPiece(1, start, 0.0f, seats));
    // Listed in the order the train meets them: the first wagon boards at the first. The second
    // is half way, so the last wagon is past it before the locomotive reaches its end stop.
    level["stops"].push_back(StopPiece(1, Beside(start, end, 0.22f, side), seats[0]));
    level["stops"].push_back(StopPiece(1, Beside(start, end, 0.5f, -side), seats[1]));
    level["endStops"].push_back(EndStopPiece(1, end, SeatsOf(seats)));
    return level;
}

Json Rocks(CandidateRandom& random, int number) {
    const float x = 3.5f;
    const float z = 7.0f;
    Json level = NewLevel("Rocks", number, ClampBoard(x, z));
    const std::vector<int> seats = Seats(random, 1, 2);
    const glm::vec2 start{random.Between(-1.0f, 1.0f), BottomRow(z, 1)};
    const glm::vec2 end{random.Between(-1.0f, 1.0f), TopRow(z)};
    AddTrainWithStop(level, 1, start, 0.0f, seats,
                     Beside(start, end, 0.3f, random.Chance(0.5f) ? 1.4f : -1.4f), end);
    level["obstacles"].push_back(
        RockPiece(Lerp(start, end, random.Between(0.5f, 0.6f)), {1.2f, 1.2f}, 45.0f));
    if (random.Chance(0.5f)) {
        const float rotation = random.Between(0, 90);
        const float offset = random.Between(-0.6f, 0.6f);
        level["obstacles"].push_back(RockPiece(Beside(start, end, 0.8f, offset), {1.0f, 1.0f}, rotation));
    }
    return level;
}

// Two trains whose ways cross at the same time: one has to let the other pass.
Json TwoCrossing(CandidateRandom& random, Json level, float x, float z, const float headings[2],
                 const std::vector<int> seats[2]) {
    const float a = random.Between(1.5f, x - 0.8f);
    const float b = random.Between(1.5f, x - 0.8f);
    const int wagons = static_cast<int>(std::max(seats[0].size(), seats[1].size()));
    const float bottom = BottomRow(z, headings[0] == 0.0f && headings[1] == 0.0f ? wagons : 1);
    // One train may start further up and one end stop lower, so the two ways cross off centre.
    const int ahead = random.Whole(0, 1);
    const float headStart = random.Between(0.0f, 1.5f);
    std::vector<glm::vec2> taken;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const glm::vec2 start{side * a + random.Between(-0.2f, 0.2f),
                              bottom + (i == ahead ? headStart : 0.0f)};
        const glm::vec2 end{-side * b + random.Between(-0.2f, 0.2f), TopRow(z) - random.Between(0.0f, 1.0f)};
        const glm::vec2 stop = Apart(taken, 2.2f, [&] {
            const float offset = random.Between(-1.0f, 1.0f);
            const float along = random.Between(0.18f, 0.4f);
            return Beside(start, end, along, offset);
        });
        taken.push_back(stop);
        AddTrainWithStop(level, i + 1, start, headings[i], seats[i], stop, end);
    }
    // Sometimes a rock where the ways would meet: one of them bends round it.
    if (random.Chance(0.4f)) {
        const glm::vec2 rock = Apart(taken, 2.0f, [&] {
            const float across = random.Between(-0.5f, 1.5f);
            return glm::vec2(random.Between(-0.8f, 0.8f), across);
        });
        level["obstacles"].push_back(RockPiece(rock, {1.0f, 1.0f}, 45.0f));
    }
    return level;
}

Json CrossingWait(CandidateRandom& random, int number) {
    const float x = random.Between(3.5f, 4.5f);
    const float headings[2] = {0.0f, 0.0f};
    const std::vector<int> seats[2] = {Seats(random, random.Whole(1, 2), 2), Seats(random, 1, 2)};
    return TwoCrossing(random, NewLevel("Crossing", number, ClampBoard(x, 7.5f)), x, 7.5f, headings, seats);
}

Json FacingAway(CandidateRandom& random, int number) {
    const float x = random.Between(3.8f, 4.5f);
    const float z = 8.0f;
    // At least one train faces down the board, away from every end stop; the other may too, or
    // face out sideways.
    const float choices[] = {180.0f, 0.0f, random.Chance(0.5f) ? 90.0f : -90.0f};
    float headings[2] = {180.0f, choices[random.Whole(0, 2)]};
    if (random.Chance(0.5f)) {
        std::swap(headings[0], headings[1]);
    }
    const std::vector<int> seats[2] = {Seats(random, 1, 2), Seats(random, 1, 2)};
    Json level =
        TwoCrossing(random, NewLevel("Facing away", number, ClampBoard(x, z)), x, z, headings, seats);
    // Facing down, the wagons stand above the locomotive: the stop goes beside them.
    for (int i = 0; i < 2; ++i) {
        if (headings[i] != 0.0f) {
            Json& stop = level["stops"][static_cast<std::size_t>(i)];
            const float sx = stop["position"][0].get<float>();
            stop["position"] = BoardPoint({sx, stop["position"][1].get<float>() + 1.0f});
        }
    }
    return level;
}

Json Gates(CandidateRandom& random, int number) {
    const float x = random.Between(4.0f, 5.0f);
    const float z = 8.0f;
    Json level = NewLevel("Gate", number, ClampBoard(x, z));
    const float wall = random.Between(-0.5f, 1.0f);
    const float gate = random.Between(-1.5f, 1.5f);
    const float width = random.Between(2.0f, 2.6f);
    const float left = gate - width * 0.5f;
    const float right = gate + width * 0.5f;
    const float edge = x + 0.9f;
    if (random.Chance(0.5f)) {
        level["obstacles"].push_back(RockPiece({(left - edge) * 0.5f, wall}, {left + edge, 0.6f}, 0.0f));
        level["obstacles"].push_back(RockPiece({(right + edge) * 0.5f, wall}, {edge - right, 0.6f}, 0.0f));
    } else {
        // A row of rocks, corner to corner: too close together for a train to pass between.
        for (float at = left - 0.7f; at > -edge; at -= 1.5f) {
            level["obstacles"].push_back(RockPiece({at, wall}, {1.0f, 1.0f}, 45.0f));
        }
        for (float at = right + 0.7f; at < edge; at += 1.5f) {
            level["obstacles"].push_back(RockPiece({at, wall}, {1.0f, 1.0f}, 45.0f));
        }
    }
    const bool crossed = random.Chance(0.5f);
    const float a = random.Between(1.8f, x - 0.8f);
    const float b = random.Between(1.5f, x - 1.0f);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const std::vector<int> seats = Seats(random, 1, 2);
        const glm::vec2 start{side * a + random.Between(-0.2f, 0.2f), BottomRow(z, 1)};
        const glm::vec2 end{(crossed ? -side : side) * b, TopRow(z)};
        const glm::vec2 gatePoint{gate, wall};
        AddTrainWithStop(level, i + 1, start, 0.0f, seats, Lerp(start, gatePoint, random.Between(0.3f, 0.5f)),
                         end);
    }
    return level;
}

Json FixedTraffic(CandidateRandom& random, int number) {
    const float x = 4.5f;
    const float z = 7.5f;
    Json level = NewLevel("Traffic", number, ClampBoard(x, z));
    const std::vector<int> seats = Seats(random, 1, 2);
    const glm::vec2 start{random.Between(-1.5f, 1.5f), BottomRow(z, 1)};
    const glm::vec2 end{random.Between(-1.5f, 1.5f), TopRow(z)};
    const glm::vec2 stop = Beside(start, end, 0.3f, random.Chance(0.5f) ? 1.2f : -1.2f);
    AddTrainWithStop(level, 1, start, 0.0f, seats, stop, end);

    // The fixed train crosses the drawn one's way on a line across the board, timed so that the
    // drawn train, going straight, meets it there.
    const int fixedTrains = random.Whole(1, 2);
    const float firstLine = random.Between(-0.5f, 0.5f);
    for (int f = 0; f < fixedTrains; ++f) {
        const float line = firstLine + 2.2f * static_cast<float>(f);
        const float from = (f == 0) == random.Chance(0.5f) ? -1.0f : 1.0f;
        const glm::vec2 crossing = Lerp(stop, end, (line - stop.y) / (end.y - stop.y));
        const float drawn = glm::length(stop - start) + glm::length(crossing - stop);
        const glm::vec2 endStop{-from * x, line};
        const float minimumRun = x - 1.05f;
        const float across = std::abs(crossing.x - from * minimumRun);
        const float vertical = drawn - across + random.Between(-0.6f, 0.6f);
        Json train;
        if (vertical >= 0.5f && line - vertical >= -z + 1.8f) {
            // Up the side of the board, then across.
            const glm::vec2 corner{from * minimumRun, line};
            const glm::vec2 trainAt{corner.x, line - vertical};
            train = TrainPiece(f + 2, trainAt, 0.0f, {1});
            Json route = StraightRoute(trainAt, corner, kSpacing);
            for (const Json& point : StraightRoute(corner, endStop, kSpacing)) {
                route.push_back(point);
            }
            train["route"] = route;
        } else {
            const float startX =
                crossing.x + from * std::min(drawn, std::abs(crossing.x - from * minimumRun));
            const glm::vec2 trainAt{startX, line};
            train = TrainPiece(f + 2, trainAt, from < 0.0f ? 90.0f : -90.0f, {1});
            train["route"] = StraightRoute(trainAt, endStop, kSpacing);
        }
        level["trains"].push_back(train);
        level["endStops"].push_back(EndStopPiece(f + 2, endStop, 1));
    }
    return level;
}

Json StopOrder(CandidateRandom& random, int number) {
    const float x = 4.5f;
    const float z = 8.0f;
    Json level = NewLevel("Stop order", number, ClampBoard(x, z));
    const int wagons = random.Whole(2, 3);
    std::vector<int> seats{1, 2, 3};
    random.Shuffle(seats);
    seats.resize(static_cast<std::size_t>(wagons));
    const glm::vec2 start{random.Between(-2.0f, 2.0f), BottomRow(z, wagons)};
    const glm::vec2 end{random.Between(-2.0f, 2.0f), TopRow(z)};
    level["trains"].push_back(TrainPiece(1, start, 0.0f, seats));
    level["endStops"].push_back(EndStopPiece(1, end, SeatsOf(seats)));
    // The stops in the order that fills every wagon (the k-th met boards the k-th wagon, so it
    // waits with as many passengers as that wagon has seats), listed in another order.
    std::vector<glm::vec2> stops;
    while (static_cast<int>(stops.size()) < wagons) {
        const glm::vec2 at{random.Between(-x + 1.0f, x - 1.0f), random.Between(start.y + 2.5f, end.y - 2.5f)};
        const bool apart = std::all_of(stops.begin(), stops.end(),
                                       [at](glm::vec2 other) { return glm::length(other - at) >= 2.5f; });
        if (apart) {
            stops.push_back(at);
        }
    }
    std::vector<int> listed(static_cast<std::size_t>(wagons));
    std::iota(listed.begin(), listed.end(), 0);
    while (std::is_sorted(listed.begin(), listed.end())) {
        random.Shuffle(listed);
    }
    for (const int k : listed) {
        level["stops"].push_back(
            StopPiece(1, stops[static_cast<std::size_t>(k)], seats[static_cast<std::size_t>(k)]));
    }
    if (random.Chance(0.5f)) {
        const glm::vec2 rock = Apart(stops, 2.0f, [&] {
            const float across = random.Between(-1.0f, 1.0f);
            return glm::vec2(random.Between(-x + 1.0f, x - 1.0f), across);
        });
        level["obstacles"].push_back(RockPiece(rock, {1.0f, 1.0f}, 45.0f));
    }
    return level;
}

Json Discs(CandidateRandom& random, int number) {
    const float radius = random.Between(5.5f, 6.5f);
    Json level = NewLevel("Disc", number, DiscBoard(radius));
    const glm::vec2 centre{0.0f, -0.5f};
    const float rock = random.Between(1.2f, 1.6f);
    level["obstacles"].push_back(RockPiece(centre, {rock, rock}, 45.0f));
    const int trains = random.Whole(2, 3);
    const float base = random.Between(0.0f, 360.0f);
    const auto onRim = [&](float degrees, float distance) {
        const float r = degrees * kPi / 180.0f;
        return centre + glm::vec2(std::sin(r), std::cos(r)) * distance;
    };
    std::vector<float> angles;
    std::vector<glm::vec2> starts;
    for (int i = 0; i < trains; ++i) {
        angles.push_back(base + 360.0f * static_cast<float>(i) / static_cast<float>(trains) +
                         random.Between(-12.0f, 12.0f));
        starts.push_back(onRim(angles.back(), radius - 1.3f));
    }
    // Across the disc from its train, but with two trains not onto the other one's start.
    std::vector<glm::vec2> taken = starts;
    std::vector<glm::vec2> ends;
    for (int i = 0; i < trains; ++i) {
        ends.push_back(Apart(taken, 2.8f, [&] {
            const float away = trains == 2 ? random.Between(50.0f, 80.0f) : random.Between(0.0f, 25.0f);
            return onRim(angles[static_cast<std::size_t>(i)] + 180.0f + (random.Chance(0.5f) ? away : -away),
                         radius - 1.4f);
        }));
        taken.push_back(ends.back());
    }
    for (int i = 0; i < trains; ++i) {
        const float angle = angles[static_cast<std::size_t>(i)];
        const glm::vec2 start = starts[static_cast<std::size_t>(i)];
        const glm::vec2 end = ends[static_cast<std::size_t>(i)];
        const float turn = random.Between(-30.0f, 30.0f);
        const std::vector<int> seats = Seats(random, 1, 2);
        const glm::vec2 stop = Apart(taken, 2.2f, [&] {
            const float side = random.Chance(0.5f) ? 1.0f : -1.0f;
            const float distance = random.Between(2.6f, radius - 2.2f);
            const float degrees = angle + side * random.Between(45.0f, 70.0f);
            return onRim(degrees, distance);
        });
        taken.push_back(stop);
        AddTrainWithStop(level, i + 1, start, HeadingTowards(start, centre) + turn, seats, stop, end);
    }
    return level;
}

Json LongTrains(CandidateRandom& random, int number) {
    const float x = 5.0f;
    const float z = 9.5f;
    Json level = NewLevel("Long train", number, ClampBoard(x, z));
    const int wagons = random.Whole(3, 4);
    const std::vector<int> seats = Seats(random, wagons, 2);
    // Lying along the bottom of the board, its wagons to the left.
    const glm::vec2 start{-x + 1.5f * static_cast<float>(wagons) + 0.2f, -z + 0.8f};
    const glm::vec2 end{random.Between(1.5f, x - 1.2f), TopRow(z)};
    level["trains"].push_back(TrainPiece(1, start, 90.0f, seats));
    level["endStops"].push_back(EndStopPiece(1, end, SeatsOf(seats)));
    // Two stops that fill the first two wagons when met in the listed order.
    const glm::vec2 first{random.Between(-1.0f, 2.0f), random.Between(-z + 4.0f, -z + 6.0f)};
    const glm::vec2 second{random.Between(-x + 1.2f, 0.0f), random.Between(0.0f, 2.5f)};
    level["stops"].push_back(StopPiece(1, first, seats[0]));
    level["stops"].push_back(StopPiece(1, second, seats[1]));
    // A short train from the right whose way crosses the long one's.
    const std::vector<int> shortSeats = Seats(random, 1, 2);
    const glm::vec2 shortStart{x - 1.0f, BottomRow(z, 1) + random.Between(0.0f, 2.0f)};
    const glm::vec2 shortEnd{random.Between(-x + 1.2f, -1.5f), TopRow(z)};
    const float offset = random.Between(-0.5f, 0.5f);
    const float along = random.Between(0.3f, 0.45f);
    AddTrainWithStop(level, 2, shortStart, 0.0f, shortSeats, Beside(shortStart, shortEnd, along, offset),
                     shortEnd);
    return level;
}

Json ManyTrains(CandidateRandom& random, int number, int trains) {
    const float x = trains == 3 ? 5.0f : 6.0f;
    const float z = trains == 3 ? 8.5f : 10.0f;
    Json level = NewLevel(trains == 3 ? "Three trains" : "Four trains", number, ClampBoard(x, z));
    const float gap = (2.0f * x - 3.0f) / static_cast<float>(trains - 1);
    const std::vector<int> ends = Derangement(random, trains);
    std::vector<glm::vec2> starts;
    std::vector<glm::vec2> taken;
    for (int i = 0; i < trains; ++i) {
        const float column = -x + 1.5f + gap * static_cast<float>(i);
        starts.emplace_back(column + random.Between(-0.3f, 0.3f), BottomRow(z, 2));
        taken.push_back(starts.back());
        taken.emplace_back(-x + 1.5f + gap * static_cast<float>(ends[static_cast<std::size_t>(i)]),
                           TopRow(z));
    }
    for (int i = 0; i < trains; ++i) {
        const std::vector<int> seats = Seats(random, random.Whole(1, 2), 2);
        const glm::vec2 start = starts[static_cast<std::size_t>(i)];
        const glm::vec2 end = taken[static_cast<std::size_t>(2 * i + 1)];
        const glm::vec2 stop = Apart(taken, 2.2f, [&] {
            const float offset = random.Between(-1.2f, 1.2f);
            const float along = random.Between(0.2f, 0.6f);
            return Beside(start, end, along, offset);
        });
        taken.push_back(stop);
        AddTrainWithStop(level, i + 1, start, 0.0f, seats, stop, end);
    }
    return level;
}

Json ThreeTrains(CandidateRandom& random, int number) {
    return ManyTrains(random, number, 3);
}
Json FourTrains(CandidateRandom& random, int number) {
    return ManyTrains(random, number, 4);
}

}  // namespace

const std::vector<LevelFamily>& LevelFamilies() {
    static const std::vector<LevelFamily> families{
        {"first-routes", "one train, one stop: draw from the train to its end stop", true, FirstRoutes},
        {"stops-and-seats", "one train, two wagons, two stops met in the listed order", true, StopsAndSeats},
        {"rocks", "one train and rocks on the straight way", true, Rocks},
        {"crossing-wait", "two trains whose ways cross at the same time: one waits", false, CrossingWait},
        {"gates", "two trains through one gap in a wall or a row of rocks", false, Gates},
        {"fixed-traffic", "one drawn train across the way of one or two trains on fixed routes", false,
         FixedTraffic},
        {"stop-order",
         "one train whose wagons fill only when the stops are met in an order not the listed one", false,
         StopOrder},
        {"discs", "two or three trains across a round board with a rock in the middle", false, Discs},
        {"facing-away", "two crossing trains, at least one facing away from every end stop", false,
         FacingAway},
        {"long-trains", "a long train whose wagons fill at two stops, and a short train across it", false,
         LongTrains},
        {"three-trains", "three trains, each to an end stop across another's way", false, ThreeTrains},
        {"four-trains", "four trains, each to an end stop across another's way", false, FourTrains},
    };
    return families;
}

const LevelFamily* FindLevelFamily(std::string_view name) {
    for (const LevelFamily& family : LevelFamilies()) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

std::string LevelFamilyNames() {
    std::string names;
    for (const LevelFamily& family : LevelFamilies()) {
        names += (names.empty() ? "" : ", ") + family.name;
    }
    return names;
}

}  // namespace Tollmere::App
