/*
 * Fills a StationDefinition from one JSON object in two stages. The readers take one field or list
 * at a time, and a nested object gets its own JsonFields, built on the same error list and a
 * longer pointer, so a failure inside it is reported under its full path. A part that fails is
 * skipped rather than ending the reading, which lets one run report several mistakes. The checks
 * that compare parts with each other come last, and run only if the error count has not grown
 * since the station's reading began.
 */
#include "Content/StationReader.h"

#include <string>

#include "Content/JsonFields.h"
#include "Content/JsonVectors.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::Content {

namespace {

constexpr float kFarthest = 1000.0f;
constexpr float kLargestSize = 100.0f;
// Caps each entry of "bodies", so CheckTunnels walks at most 21 cars a train: the locomotive and
// 20 wagons.
constexpr int kMostWagons = 20;
constexpr int kMostPlaces = 200;
// Shared by every list ReadIntList reads, so it bounds "bodies" as well as the price lists.
constexpr int kMostSteps = 1000;
// Stays below the largest 32-bit int (2,147,483,647), so a price at the limit survives the cast in
// ReadIntList.
constexpr int kHighestPrice = 1'000'000'000;

// A missing, mistyped or overlong list leaves `out` as it was. Otherwise `out` is replaced by the
// entries that pass, so after a bad entry it is shorter than the list and its indices no longer
// match the JSON; the error count in ReadStation keeps the later checks away from such a result.
void ReadIntList(const JsonFields& fields, const char* key, std::vector<int>& out, int minimum, int maximum,
                 bool required) {
    const nlohmann::json* list = fields.Get(key);
    if (!list) {
        if (required) {
            fields.Fail(fields.PointerTo(key), "is missing (a list of whole numbers is needed)");
        }
        return;
    }
    if (!list->is_array() || list->size() > static_cast<std::size_t>(kMostSteps)) {
        fields.Fail(fields.PointerTo(key),
                    "must be a list of at most " + std::to_string(kMostSteps) + " whole numbers");
        return;
    }
    // Drops the defaults, so the file's list replaces them instead of being added to them. An
    // empty list gets this far without an error, even when the key is required.
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::int64_t number = 0;
        if (Platform::ReadJsonInteger((*list)[i], minimum, maximum, number) !=
            Platform::JsonIntegerStatus::Ok) {
            fields.Fail(fields.PointerTo(key) + "/" + std::to_string(i),
                        "must be a whole number between " + std::to_string(minimum) + " and " +
                            std::to_string(maximum) + ", not " + Platform::JsonExcerpt((*list)[i]));
            // Carries on so that each bad entry is reported, under its own index counted from 0:
            // the third one ends in "/2".
            continue;
        }
        out.push_back(static_cast<int>(number));
    }
}

void ReadTrains(const JsonFields& station, StationDefinition& definition) {
    const nlohmann::json* trains = station.Get("trains");
    const std::string pointer = station.PointerTo("trains");
    if (!trains || !trains->is_array() || trains->size() != 2) {
        station.Fail(pointer, "must list exactly the two station trains");
        return;
    }
    // Both entries exist before either is read, so a train that fails keeps its place with default
    // values and the other one keeps its index.
    definition.trains.assign(2, StationTrainDefinition{});
    for (std::size_t i = 0; i < 2; ++i) {
        JsonFields train((*trains)[i], station.File(), pointer + "/" + std::to_string(i), station.Errors());
        if (!train.IsObject()) {
            train.Fail(pointer + "/" + std::to_string(i),
                       "must be an object with number, basePoint and facing");
            continue;
        }
        StationTrainDefinition& out = definition.trains[i];
        train.Int("number", out.number, 1, 99, true);
        ReadVector(train, "basePoint", out.basePoint, -kFarthest, kFarthest, true);
        int facing = 1;
        train.Int("facing", facing, -1, 1, true);
        // The range -1 to 1 lets 0 through, so it is refused here. The value must end up as a
        // plain sign, because CheckTunnels multiplies distances along the train by it.
        if (facing == 0) {
            train.Fail(train.PointerTo("facing"), "must be 1 (the nose along +x) or -1 (along -x)");
        }
        out.facing = facing < 0 ? -1.0f : 1.0f;
    }
}

void ReadPlaces(const JsonFields& station, const char* key, StationPlacesDefinition& places) {
    const nlohmann::json* object = station.Get(key);
    if (!object || !object->is_object()) {
        station.Fail(station.PointerTo(key), "must be an object with start, step, rowStep and perRow");
        return;
    }
    // Sharing the station's error list makes a failure inside this object count in ReadStation's
    // comparison.
    JsonFields fields(*object, station.File(), station.PointerTo(key), station.Errors());
    ReadVector(fields, "start", places.start, -kFarthest, kFarthest, true);
    ReadVector(fields, "step", places.step, -kLargestSize, kLargestSize, true);
    ReadVector(fields, "rowStep", places.rowStep, -kLargestSize, kLargestSize);
    fields.Int("perRow", places.perRow, 1, kMostPlaces);
}

// The volumes are appended to those the definition already holds, and an entry that is not an
// object adds none.
void ReadTunnels(const JsonFields& station, StationDefinition& definition) {
    const nlohmann::json* tunnels = station.Get("tunnels");
    const std::string pointer = station.PointerTo("tunnels");
    if (!tunnels || !tunnels->is_array() || tunnels->empty() || tunnels->size() > 16) {
        station.Fail(pointer, "must list between 1 and 16 tunnel volumes");
        return;
    }
    for (std::size_t i = 0; i < tunnels->size(); ++i) {
        JsonFields tunnel((*tunnels)[i], station.File(), pointer + "/" + std::to_string(i), station.Errors());
        if (!tunnel.IsObject()) {
            tunnel.Fail(pointer + "/" + std::to_string(i), "must be an object with center and size");
            continue;
        }
        StationTunnelDefinition out;
        ReadVector(tunnel, "center", out.center, -kFarthest, kFarthest, true);
        // The lower bound keeps sizes positive, so the half size that Inside compares with is
        // positive too.
        ReadVector(tunnel, "size", out.size, 0.1f, kFarthest, true);
        definition.tunnels.push_back(out);
    }
}

// The size is the full extent, so the offset from the centre is held against half of it on all
// three axes, faces included. With a centre at x = 50 and a size of 20, x = 60 gives 10 <= 10 and
// is inside, while x = 61 is outside.
bool Inside(const StationTunnelDefinition& tunnel, glm::vec3 point) {
    const glm::vec3 offset = glm::abs(point - tunnel.center);
    return glm::all(glm::lessThanEqual(offset, tunnel.size * 0.5f));
}

bool InsideAny(const StationDefinition& station, glm::vec3 point) {
    for (const StationTunnelDefinition& tunnel : station.tunnels) {
        if (Inside(tunnel, point)) {
            return true;
        }
    }
    return false;
}

// The tunnel hides a car (the locomotive or a wagon) as it enters and shows it at its next
// entry: a train must stand clear of every tunnel at the platform, and lie wholly inside one at
// both ends of the line, or a car that stayed out would come back hidden.
void CheckTunnels(const JsonFields& station, const StationDefinition& definition) {
    // Only the longest body needs walking, since a wagon's centre depends on its index alone and
    // shorter trains use the same leading positions. Bodies of 2, 4 and 3 wagons give 4, so w runs
    // from -1 to 3.
    int longest = 0;
    for (const int wagons : definition.bodies) {
        longest = std::max(longest, wagons);
    }
    for (std::size_t t = 0; t < definition.trains.size(); ++t) {
        const StationTrainDefinition& train = definition.trains[t];
        const float ends[2] = {definition.firstTrainDestinationLocalPosX,
                               definition.secondTrainDestinationLocalPosX};
        // Car -1 is the locomotive, its nose at the train's origin.
        for (int w = -1; w < longest; ++w) {
            const std::string car = w < 0 ? "the locomotive" : "wagon " + std::to_string(w + 1);
            const float centre = w < 0 ? -definition.locomotiveSize.x * 0.5f : definition.WagonCentre(w);
            // Centres are measured from the nose with the train facing +x, and the facing mirrors
            // them. A locomotive 6 long has its centre at -3, which becomes +3 for a train facing
            // -x.
            const float along = centre * train.facing;
            const glm::vec3 atBase = train.basePoint + glm::vec3(along, 0.0f, 0.0f);
            if (InsideAny(definition, atBase)) {
                station.Fail(station.PointerTo("trains") + "/" + std::to_string(t),
                             "stands with " + car +
                                 " inside a tunnel at the platform; move the base point or the tunnels");
                // Stops at the first car found, because one misplaced tunnel or train would often
                // give the same complaint for several cars.
                return;
            }
            for (const float endX : ends) {
                // The destination replaces only the x of the train's origin; height and depth stay
                // those of the base point. With an end at 200 and a car at -3, the point tested is
                // x = 197.
                const glm::vec3 atEnd{endX + along, train.basePoint.y, train.basePoint.z};
                if (!InsideAny(definition, atEnd)) {
                    station.Fail(station.PointerTo("tunnels"),
                                 "must hold the whole of train " + std::to_string(t + 1) +
                                     " at x = " + std::to_string(endX) + " (" + car +
                                     " stays outside), or its cars come back hidden");
                    return;
                }
            }
        }
    }
}

// Expects at least one body, which ReadStation has made sure of by now. The checks are independent
// and none returns early, so one run can report them all.
void CheckLimits(const JsonFields& station, const StationDefinition& definition) {
    const int bodies = static_cast<int>(definition.bodies.size());
    // The first body belongs to level 0, which is not bought, so 4 bodies allow 3 prices. Fewer
    // prices than that are accepted.
    if (static_cast<int>(definition.addWagonPrices.size()) > bodies - 1) {
        station.Fail(station.PointerTo("addWagonPrices"),
                     "offers " + std::to_string(definition.addWagonPrices.size()) + " wagon steps, but the " +
                         std::to_string(bodies) + " train bodies allow at most " +
                         std::to_string(bodies - 1));
    }
    // One place more than the largest figure: a figure of 8 needs 9 places, whereas the puff pool
    // below needs only 8.
    const int needed = definition.LargestPassengerFigure() + 1;
    if (definition.waitingPlaceCount < needed) {
        station.Fail(station.PointerTo("waitingPlaceCount"),
                     "must be at least " + std::to_string(needed) + ": the " +
                         std::to_string(definition.addCustomerPrices.size()) +
                         " customer steps bring the passenger figure to " +
                         std::to_string(definition.LargestPassengerFigure()) +
                         ", and the station needs one place more");
    }
    if (definition.passengerPuffPoolSize < definition.LargestPassengerFigure()) {
        station.Fail(station.PointerTo("passengerPuffPoolSize"),
                     "must be at least " + std::to_string(definition.LargestPassengerFigure()) +
                         ", the largest pool of passengers, so that every boarding passenger gets a puff");
    }
    if (definition.trainArrivalTime <= 0.0f) {
        station.Fail(station.PointerTo("trainArrivalTime"), "must be above 0");
    }
}

}  // namespace

void ReadStation(const JsonFields& game, StationDefinition& station) {
    const nlohmann::json* object = game.Get("station");
    if (!object || !object->is_object()) {
        game.Fail(game.PointerTo("station"), "must be an object describing the main screen's station");
        return;
    }
    JsonFields fields(*object, game.File(), game.PointerTo("station"), game.Errors());
    ContentErrors& errors = game.Errors();
    const std::filesystem::path& file = game.File();
    // The shared list may already hold errors from elsewhere in the game's file. Comparing with
    // this count, rather than testing for an empty list, lets the station's own checks run
    // regardless of those.
    const std::size_t errorsBefore = errors.size();
    fields.Float("lineRotationY", station.lineRotationY, -360.0f, 360.0f);
    fields.Float("trainArrivalTime", station.trainArrivalTime, 0.05f, 60.0f, true);
    fields.Float("firstTrainDestinationLocalPosX", station.firstTrainDestinationLocalPosX, -kFarthest,
                 kFarthest, true);
    fields.Float("secondTrainDestinationLocalPosX", station.secondTrainDestinationLocalPosX, -kFarthest,
                 kFarthest, true);
    ReadTrains(fields, station);
    ReadIntList(fields, "bodies", station.bodies, 1, kMostWagons, true);
    // ReadIntList has already reported a missing key, so this speaks only when the key is there
    // but left no usable entry.
    if (fields.Has("bodies") && station.bodies.empty()) {
        fields.Fail(fields.PointerTo("bodies"), "must give at least the body of train level 0");
    }
    ReadVector(fields, "locomotiveSize", station.locomotiveSize, 0.05f, kLargestSize);
    ReadVector(fields, "wagonSize", station.wagonSize, 0.05f, kLargestSize);
    fields.Float("wagonGap", station.wagonGap, 0.0f, kLargestSize);
    fields.Int("waitingPlaceCount", station.waitingPlaceCount, 1, kMostPlaces, true);
    ReadPlaces(fields, "firstTrainWaitingPos", station.firstTrainWaitingPos);
    ReadPlaces(fields, "secondTrainWaitingPos", station.secondTrainWaitingPos);
    ReadVector(fields, "firstTrainPassengerPos", station.firstTrainPassengerPos, -kFarthest, kFarthest, true);
    ReadVector(fields, "firstTrainLeavingPos", station.firstTrainLeavingPos, -kFarthest, kFarthest, true);
    ReadVector(fields, "secondTrainPassengerPos", station.secondTrainPassengerPos, -kFarthest, kFarthest,
               true);
    ReadVector(fields, "secondTrainLeavingPos", station.secondTrainLeavingPos, -kFarthest, kFarthest, true);
    ReadTunnels(fields, station);
    // The platform may be left out, which keeps the definition's own box; once given, it needs
    // both center and size.
    if (const nlohmann::json* platform = fields.Get("platform")) {
        JsonFields box(*platform, file, fields.PointerTo("platform"), errors);
        ReadVector(box, "center", station.platform.center, -kFarthest, kFarthest, true);
        ReadVector(box, "size", station.platform.size, 0.05f, kFarthest, true);
    }
    fields.Float("trackLength", station.trackLength, 1.0f, 10.0f * kFarthest);
    fields.Int("passengerPuffPoolSize", station.passengerPuffPoolSize, 1, 1000, true);
    fields.Int("upgradeEffectPoolSize", station.upgradeEffectPoolSize, 0, 100);
    ReadIntList(fields, "addCustomerPrices", station.addCustomerPrices, 1, kHighestPrice, true);
    ReadIntList(fields, "addWagonPrices", station.addWagonPrices, 1, kHighestPrice, true);
    // The one list that may be missing without an error; the definition then keeps the trip prices
    // it came with.
    ReadIntList(fields, "addTripPrices", station.addTripPrices, 1, kHighestPrice, false);
    // The rules between the parts only make sense once every part has been read.
    if (errors.size() == errorsBefore) {
        CheckLimits(fields, station);
    }
    // Counted again because CheckLimits may have added errors; a station that breaks a limit is
    // not tested against its tunnels until that is put right.
    if (errors.size() == errorsBefore) {
        CheckTunnels(fields, station);
    }
}

}  // namespace Tollmere::Content
