/*
 * Turns a level's parsed JSON into a LevelDefinition, checking ranges, counts and names on the
 * way. Each section has its own reader, and all of them report to one ContentErrors with a pointer
 * to the place in the file. A bad entry seldom stops the rest from being read, so one pass can
 * gather many mistakes. What was read stays in the definition even then, and as ReadLevel returns
 * nothing, the errors are the sign of whether the level can be used. LevelSceneValues supplies
 * what the file may leave to be worked out: ground margin, seat rows, place rings and layer
 * numbers.
 */
#include "Content/LevelReader.h"

#include <array>
#include <cmath>

#include "Content/JsonVectors.h"
#include "Content/RingSpots.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::Content {

namespace {

// Positions stay within plus or minus this on each axis; the board's clamp and radius, obstacle
// sizes and scan radii have it as their upper limit.
constexpr float kFar = kFarthestBoardCoordinate;
constexpr int kMaxWagons = 12;
// Holds for both ways of giving seats, as a count and as an array of positions; kMaxPlaces does
// the same for places.
constexpr int kMaxSeats = 12;
constexpr int kMaxPassengers = 40;
constexpr int kMaxPlaces = 200;
constexpr std::size_t kMaxRoutePoints = 2000;
// An obstacle crashes a train as an obstacle or as a locomotive would; the other tags need the
// component that goes with them (a wagon's, a stop's), which an obstacle does not have.
constexpr std::array<std::string_view, 2> kObstacleTags = {"Obstacle", "Player"};

// Calls read(fields, index) for each object of an optional array.
template <class Read>
void ForEachObject(const JsonFields& parent, const char* key, std::size_t maximum, Read&& read) {
    // A missing key means nothing to read and is no error here, so a caller that needs the array
    // has to test for it first, as ReadTrains does.
    const nlohmann::json* array = parent.Get(key);
    if (!array) {
        return;
    }
    const std::string pointer = parent.PointerTo(key);
    if (!array->is_array()) {
        parent.Fail(pointer, "must be an array");
        return;
    }
    // An array that is too long is refused whole, not cut off at the maximum, so `read` is not
    // called for any of it.
    if (array->size() > maximum) {
        parent.Fail(pointer, "holds " + std::to_string(array->size()) + " entries; at most " +
                                 std::to_string(maximum) + " are allowed");
        return;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        // The index goes into the pointer, so the second entry of "/trains" reports its errors
        // under "/trains/1", and arrays inside it add to that in turn.
        JsonFields element((*array)[i], parent.File(), pointer + "/" + std::to_string(i), parent.Errors());
        if (element.IsObject()) {
            read(element, i);
        }
    }
}

// Works out the rectangle the route can cover from the clamp or the disc, then a ground that fits
// round it, which an optional "ground" object can replace.
void ReadBoard(const JsonFields& level, const LevelSceneValues& values, BoardDefinition& board) {
    const nlohmann::json* object = level.Get("board");
    if (!object) {
        level.Fail(level.PointerTo("board"), "is missing (an object with \"clamp\" or \"disc\" is needed)");
        return;
    }
    JsonFields fields(*object, level.File(), level.PointerTo("board"), level.Errors());
    if (!fields.IsObject()) {
        return;
    }
    const bool hasClamp = fields.Has("clamp");
    const bool hasDisc = fields.Has("disc");
    // Equal flags mean both or neither was given; hasClamp then tells which of the two messages
    // applies.
    if (hasClamp == hasDisc) {
        fields.Fail(fields.PointerTo("clamp"),
                    hasClamp ? "and \"disc\" are both given; a board has one of them"
                             : "is missing: give \"clamp\" {x, z} or \"disc\" {radius}");
        return;
    }
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
    if (hasClamp) {
        JsonFields clamp(*fields.Get("clamp"), fields.File(), fields.PointerTo("clamp"), fields.Errors());
        clamp.Float("x", board.clampX, 0.1f, kFar, true);
        // The route keeps z within [-z, z - 2], so below 1 that range would be empty.
        clamp.Float("z", board.clampZ, 1.0f, kFar, true);
        // The area is not centred on the origin: a clamp of x 5, z 4 gives -5 to 5 along x and -4
        // to 2 along z, so its centre lies at z -1.
        areaMin = {-board.clampX, -board.clampZ};
        areaMax = {board.clampX, board.clampZ - 2.0f};
    } else {
        board.disc = true;
        JsonFields disc(*fields.Get("disc"), fields.File(), fields.PointerTo("disc"), fields.Errors());
        disc.Float("radius", board.radius, 0.1f, kFar, true);
        // The route's disc is centred half a unit towards -z.
        areaMin = {-board.radius, -0.5f - board.radius};
        // With a radius of 4 the area runs from -4.5 to 3.5 along z.
        areaMax = {board.radius, -0.5f + board.radius};
    }
    // Worked out before "ground" is looked at, so a board without one still gets a ground. The
    // margin counts twice because it lies on both sides: an area of 10 by 6 with a margin of 3
    // gives 16 by 12.
    board.groundCentre = (areaMin + areaMax) * 0.5f;
    board.groundSize = areaMax - areaMin + glm::vec2(2.0f * values.groundMargin);
    if (const nlohmann::json* ground = fields.Get("ground")) {
        JsonFields groundFields(*ground, fields.File(), fields.PointerTo("ground"), fields.Errors());
        // A size may be twice the farthest coordinate, since a ground from -kFar to kFar is that
        // wide.
        ReadVector(groundFields, "size", board.groundSize, 0.1f, 2.0f * kFar);
        ReadVector(groundFields, "centre", board.groundCentre, -kFar, kFar);
    }
}

// A level may leave the camera out, and the definition then stays as it came in. With a camera
// object, the view must come from exactly one of "lookAt" and "rotation".
void ReadCamera(const JsonFields& level, CameraDefinition& camera) {
    const nlohmann::json* object = level.Get("camera");
    if (!object) {
        return;
    }
    JsonFields fields(*object, level.File(), level.PointerTo("camera"), level.Errors());
    if (!fields.IsObject()) {
        return;
    }
    // Set before the fields are checked, so it tells that the file has a camera object, not that
    // its values are good.
    camera.given = true;
    ReadVector(fields, "position", camera.position, -kFar, kFar, true);
    if (fields.Has("lookAt") && fields.Has("rotation")) {
        fields.Fail(fields.PointerTo("rotation"), "and \"lookAt\" are both given; give one of them");
    } else if (fields.Has("lookAt")) {
        glm::vec3 target{0.0f};
        ReadVector(fields, "lookAt", target, -kFar, kFar);
        camera.lookAt = target;
        const glm::vec3 towards = target - camera.position;
        // Needs the position read above. The length is tested first because normalizing a vector
        // of almost no length gives no usable direction. The second limit, 0.9999, refuses views
        // within about 0.8 degrees of vertical: from 10 units up, the target must be some 0.14 or
        // more to the side.
        if (glm::length(towards) < 1e-3f) {
            fields.Fail(fields.PointerTo("lookAt"), "is the camera's own position, so it gives no direction");
        } else if (std::abs(glm::normalize(towards).y) > 0.9999f) {
            // Straight down has no "up" to keep; a touch of tilt settles it.
            fields.Fail(fields.PointerTo("lookAt"),
                        "lies straight below or above the camera; move it a little along x or z");
        }
    } else if (fields.Has("rotation")) {
        ReadVector(fields, "rotation", camera.rotationDegrees, -360.0f, 360.0f);
    } else {
        fields.Fail(fields.PointerTo("lookAt"),
                    "is missing: give \"lookAt\" [x, y, z] or \"rotation\" in degrees");
    }
    fields.Float("fieldOfView", camera.fieldOfView, 5.0f, 150.0f);
}

// Seats come either as a count, spread evenly along the wagon, or as an array of positions taken
// as they stand.
void ReadSeats(const JsonFields& wagon, const LevelSceneValues& values, WagonDefinition& definition) {
    const nlohmann::json* seats = wagon.Get("seats");
    const std::string pointer = wagon.PointerTo("seats");
    if (!seats) {
        wagon.Fail(pointer, "is missing (a seat count, or an array of seat positions [x, y, z])");
        return;
    }
    // A number with a fraction is not an integer to the JSON library, so 2.5 falls through to the
    // error for a wrong type below.
    if (seats->is_number_integer()) {
        int count = 0;
        wagon.Int("seats", count, 0, kMaxSeats, true);
        // In a row along the wagon's roof, front first.
        const float top = values.rideHeight + values.wagonSize.y;
        // The row covers 70% of the wagon's length, centred on it: 3 seats on a length of 2 get a
        // pitch of 0.7 and stand at z 0.7, 0 and -0.7. A single seat goes in the middle, and
        // testing for it also avoids dividing by zero.
        const float pitch = count > 1 ? values.wagonSize.z * 0.7f / static_cast<float>(count - 1) : 0.0f;
        const float front = count > 1 ? values.wagonSize.z * 0.35f : 0.0f;
        for (int i = 0; i < count; ++i) {
            definition.seats.emplace_back(0.0f, top, front - pitch * static_cast<float>(i));
        }
        return;
    }
    if (!seats->is_array()) {
        wagon.Fail(pointer, "must be a seat count or an array of seat positions [x, y, z]");
        return;
    }
    if (seats->size() > static_cast<std::size_t>(kMaxSeats)) {
        wagon.Fail(pointer, "holds " + std::to_string(seats->size()) + " seats; a wagon has at most " +
                                std::to_string(kMaxSeats));
        return;
    }
    for (std::size_t i = 0; i < seats->size(); ++i) {
        glm::vec3 seat{0.0f};
        // The three numbers are written from seat.x onwards, so x, y and z must lie next to each
        // other in the vector. A seat that cannot be read is left out and the others move up.
        if (ReadVectorAt((*seats)[i], pointer + "/" + std::to_string(i), &seat.x, 3, -10.0f, 10.0f, wagon)) {
            definition.seats.push_back(seat);
        }
    }
}

void ReadRoute(const JsonFields& train, TrainDefinition& definition) {
    const nlohmann::json* route = train.Get("route");
    // No route is a valid choice and leaves definition.route as it is, while an empty array is an
    // error.
    if (!route) {
        return;
    }
    const std::string pointer = train.PointerTo("route");
    if (!route->is_array() || route->empty()) {
        train.Fail(
            pointer,
            "must be an array of at least one point [x, z]; leave it out for a route the player draws");
        return;
    }
    if (route->size() > kMaxRoutePoints) {
        train.Fail(pointer, "holds " + std::to_string(route->size()) + " points; at most " +
                                std::to_string(kMaxRoutePoints) + " are allowed");
        return;
    }
    for (std::size_t i = 0; i < route->size(); ++i) {
        glm::vec2 point{0.0f};
        // The second number of a point is z in the level, though it is stored in point.y.
        if (ReadVectorAt((*route)[i], pointer + "/" + std::to_string(i), &point.x, 2, -kFar, kFar, train)) {
            definition.route.push_back(point);
        }
    }
}

void ReadTrains(const JsonFields& level, const LevelSceneValues& values, LevelDefinition& definition) {
    // Tested here because ForEachObject passes over a missing key without an error.
    if (!level.Has("trains")) {
        level.Fail(level.PointerTo("trains"), "is missing (a level needs at least one train)");
        return;
    }
    ForEachObject(level, "trains", 32, [&](const JsonFields& fields, std::size_t) {
        TrainDefinition train;
        fields.Int("number", train.number, 1, kMaxTrainNumber, true);
        ReadVector(fields, "position", train.position, -kFar, kFar, true);
        fields.Float("heading", train.headingDegrees, -360.0f, 360.0f);
        // The inner callback runs before this call returns, so it can add wagons to the local
        // train, which is moved into the definition only after its route is read.
        ForEachObject(fields, "wagons", kMaxWagons, [&](const JsonFields& wagonFields, std::size_t) {
            WagonDefinition wagon;
            ReadSeats(wagonFields, values, wagon);
            train.wagons.push_back(std::move(wagon));
        });
        ReadRoute(fields, train);
        definition.trains.push_back(std::move(train));
    });
}

// Like seats, places are either a count, laid out here, or an array of offsets.
void ReadPlaces(const JsonFields& fields, const LevelSceneValues& values, EndStopDefinition& endStop) {
    const nlohmann::json* places = fields.Get("places");
    const std::string pointer = fields.PointerTo("places");
    if (!places) {
        fields.Fail(pointer, "is missing (a count of place markers, or an array of offsets [x, z])");
        return;
    }
    if (places->is_number_integer()) {
        int count = 0;
        fields.Int("places", count, 0, kMaxPlaces, true);
        // In rings round the middle, clear of the locomotive parked there (whichever way it
        // faces) and of its number, so that every delivered passenger stands in sight.
        const float clear = 0.5f * glm::length(glm::vec2(values.locomotiveSize.x, values.locomotiveSize.z)) +
                            values.passengerSpacing * 0.4f;
        // `clear` is half the locomotive's diagonal plus 0.4 of the spacing: a 3 by 4 footprint
        // with a spacing of 0.5 gives 2.5 + 0.2 = 2.7. RingSpot gets the total as well as the
        // index.
        for (int i = 0; i < count; ++i) {
            endStop.places.push_back(RingSpot(i, count, clear, values.passengerSpacing));
        }
        return;
    }
    if (!places->is_array() || places->size() > static_cast<std::size_t>(kMaxPlaces)) {
        fields.Fail(pointer, "must be a count of place markers or an array of at most " +
                                 std::to_string(kMaxPlaces) + " offsets [x, z]");
        return;
    }
    for (std::size_t i = 0; i < places->size(); ++i) {
        glm::vec2 offset{0.0f};
        if (ReadVectorAt((*places)[i], pointer + "/" + std::to_string(i), &offset.x, 2, -kFar, kFar,
                         fields)) {
            endStop.places.push_back(offset);
        }
    }
}

// Gathers the named layers into the spawner's one mask. A name that is no string or is not defined
// is reported and skipped, and the names after it still count.
void ReadSpawnerLayers(const JsonFields& fields, const LevelSceneValues& values, SpawnerDefinition& spawner) {
    const nlohmann::json* layers = fields.Get("layers");
    const std::string pointer = fields.PointerTo("layers");
    if (!layers) {
        fields.Fail(pointer, "is missing (the names of the layers that block spawning, such as [\"Train\"])");
        return;
    }
    if (!layers->is_array()) {
        fields.Fail(pointer, "must be an array of layer names");
        return;
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const nlohmann::json& name = (*layers)[i];
        const std::string at = pointer + "/" + std::to_string(i);
        if (!name.is_string()) {
            fields.Fail(at, "must be a layer name");
            continue;
        }
        const auto found = values.layers.find(name.get<std::string>());
        if (found == values.layers.end()) {
            fields.Fail(at, "names the layer \"" + Platform::TextExcerpt(name.get<std::string>()) +
                                "\", which game.json's \"levelScene\"/\"layers\" does not define");
            continue;
        }
        // Adds this layer's bits to those already set, so the order of names does not matter and a
        // repeated one changes nothing.
        spawner.layerMask |= LevelSceneValues::MaskOf(found->second);
    }
}

}  // namespace

// The match is exact, so "obstacle" in lower case is refused.
bool IsObstacleTag(std::string_view tag) {
    for (std::string_view known : kObstacleTags) {
        if (known == tag) {
            return true;
        }
    }
    return false;
}

// Entries are added to the lists in `level` and nothing is cleared first, so pass a fresh
// definition or the old entries stay in it.
void ReadLevel(const nlohmann::json& document, const std::filesystem::path& file,
               const LevelSceneValues& values, LevelDefinition& level, ContentErrors& errors) {
    JsonFields fields(document, file, "", errors);
    if (!fields.IsObject()) {
        return;
    }
    if (const nlohmann::json* name = fields.Get("name"); name && name->is_string() && name->empty()) {
        fields.Fail("/name", "must not be empty");
    }
    // No section uses what another has read, so a mistake in the board or camera still lets the
    // trains and the rest be checked.
    ReadBoard(fields, values, level.board);
    ReadCamera(fields, level.camera);
    ReadTrains(fields, values, level);
    // Stops, end stops, obstacles and spawners may each be left out of the file, unlike the board
    // and the trains.
    ForEachObject(fields, "stops", 64, [&](const JsonFields& stopFields, std::size_t) {
        StopDefinition stop;
        stopFields.Int("number", stop.number, 1, kMaxTrainNumber, true);
        ReadVector(stopFields, "position", stop.position, -kFar, kFar, true);
        stopFields.Int("passengers", stop.passengers, 0, kMaxPassengers, true);
        level.stops.push_back(stop);
    });
    ForEachObject(fields, "endStops", 32, [&](const JsonFields& endFields, std::size_t) {
        EndStopDefinition endStop;
        endFields.Int("number", endStop.number, 1, kMaxTrainNumber, true);
        ReadVector(endFields, "position", endStop.position, -kFar, kFar, true);
        ReadPlaces(endFields, values, endStop);
        level.endStops.push_back(std::move(endStop));
    });
    ForEachObject(fields, "obstacles", 256, [&](const JsonFields& obstacleFields, std::size_t) {
        ObstacleDefinition obstacle;
        ReadVector(obstacleFields, "position", obstacle.position, -kFar, kFar, true);
        ReadVector(obstacleFields, "size", obstacle.size, 0.05f, kFar, true);
        obstacleFields.Float("rotation", obstacle.rotationDegrees, -360.0f, 360.0f);
        obstacleFields.String("tag", obstacle.tag);
        // Runs even when the file gives no tag, so the value an obstacle starts with has to pass
        // too.
        if (!IsObstacleTag(obstacle.tag)) {
            obstacleFields.Fail(obstacleFields.PointerTo("tag"),
                                "is \"" + Platform::TextExcerpt(obstacle.tag) +
                                    "\", which an obstacle cannot carry; use \"Obstacle\" or \"Player\"");
        }
        level.obstacles.push_back(std::move(obstacle));
    });
    ForEachObject(fields, "spawners", 64, [&](const JsonFields& spawnerFields, std::size_t) {
        SpawnerDefinition spawner;
        ReadVector(spawnerFields, "position", spawner.position, -kFar, kFar, true);
        spawnerFields.Float("scanRadius", spawner.scanRadius, 0.01f, kFar);
        // The layers are required even though the scan radius is not.
        ReadSpawnerLayers(spawnerFields, values, spawner);
        level.spawners.push_back(spawner);
    });
}

}  // namespace Tollmere::Content
