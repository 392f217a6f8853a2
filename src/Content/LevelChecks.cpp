/*
 * Tests rules that span several entries of a level definition and turns a broken rule into a
 * ContentError with the file, a JSON pointer and a message. CheckLevel makes a Checker for one
 * call, and its Run goes through the checks in turn; a failure does not stop the ones after it, so
 * one pass can report problems of several kinds. The boxes come from LevelGeometry and the view
 * from LevelCamera. The level, the file path and the scene values are only read; the whole result
 * is what gets appended to the caller's error list.
 */
#include "Content/LevelChecks.h"

#include <string>
#include <vector>

#include "Content/LevelCamera.h"
#include "Content/LevelGeometry.h"

namespace Tollmere::Content {

namespace {

// Indices count from 0, as JSON pointers do: Pointer("trains", 2) gives "/trains/2". Callers
// append the field, such as "/number", themselves.
std::string Pointer(const char* list, std::size_t index) {
    return std::string("/") + list + "/" + std::to_string(index);
}

// Holds references to everything it is given, so it must not outlive the arguments of CheckLevel,
// which uses it as a temporary.
class Checker {
public:
    Checker(const LevelDefinition& level, const std::filesystem::path& file, const LevelSceneValues& values,
            ContentErrors& errors)
        : _level(level), _file(file), _values(values), _errors(errors) {}

    // No check reads what another one found, so their order only sets the order of the messages.
    // With no trains the later checks still run, and each stop and end stop is then also reported
    // for a number no train has.
    void Run() {
        if (_level.trains.empty()) {
            Fail("/trains", "holds no train; a level needs at least one");
        }
        CheckNumbers();
        CheckEndStops();
        CheckOnBoard();
        CheckOverlaps();
        CheckCamera();
    }

private:
    void Fail(const std::string& pointer, const std::string& message) {
        _errors.push_back(ContentError{_file, pointer, message});
    }

    // Gives the first train in file order when a number is used twice, and null when no train has
    // it. The pointer leads into the level's own vector; the callers here only test it for null.
    const TrainDefinition* TrainNumbered(int number) const {
        for (const TrainDefinition& train : _level.trains) {
            if (train.number == number) {
                return &train;
            }
        }
        return nullptr;
    }

    // Compares each entry with the ones before it, so of two equal numbers the later entry gets
    // the error and the earlier one is named in the message.
    void CheckNumbers() {
        for (std::size_t i = 0; i < _level.trains.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (_level.trains[i].number == _level.trains[j].number) {
                    Fail(Pointer("trains", i) + "/number",
                         "is " + std::to_string(_level.trains[i].number) + ", which " + Pointer("trains", j) +
                             " already has; every train needs its own number");
                    // One error per entry is enough: numbers 4, 4, 4 give errors for entries 1 and
                    // 2, both naming entry 0.
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < _level.endStops.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (_level.endStops[i].number == _level.endStops[j].number) {
                    Fail(Pointer("endStops", i) + "/number",
                         "is " + std::to_string(_level.endStops[i].number) + ", which " +
                             Pointer("endStops", j) + " already has; a train has one end stop");
                    break;
                }
            }
        }
        // Stops are not compared with each other: several may share a number, as long as some
        // train has it.
        for (std::size_t i = 0; i < _level.stops.size(); ++i) {
            if (!TrainNumbered(_level.stops[i].number)) {
                Fail(Pointer("stops", i) + "/number",
                     "is " + std::to_string(_level.stops[i].number) + ", but no train has that number");
            }
        }
        for (std::size_t i = 0; i < _level.endStops.size(); ++i) {
            if (!TrainNumbered(_level.endStops[i].number)) {
                Fail(Pointer("endStops", i) + "/number",
                     "is " + std::to_string(_level.endStops[i].number) + ", but no train has that number");
            }
        }
    }

    // Starts from the trains, so it finds a train without an end stop; the opposite case, an end
    // stop without a train, belongs to CheckNumbers.
    void CheckEndStops() {
        for (std::size_t i = 0; i < _level.trains.size(); ++i) {
            const TrainDefinition& train = _level.trains[i];
            const EndStopDefinition* own = nullptr;
            std::size_t ownIndex = 0;
            // The search ends at the first match, so with duplicate end stops the first one is
            // measured. CheckNumbers reports the duplicate.
            for (std::size_t j = 0; j < _level.endStops.size() && !own; ++j) {
                if (_level.endStops[j].number == train.number) {
                    own = &_level.endStops[j];
                    ownIndex = j;
                }
            }
            if (!own) {
                Fail(Pointer("trains", i), "is train " + std::to_string(train.number) +
                                               ", which has no end stop of its number in \"endStops\"");
                // The place count below reads through own, which is null here.
                continue;
            }
            // SeatCount adds up vector sizes and is not negative, so it can be cast for the
            // unsigned comparison. Two wagons of four seats need at least 8 markers; spare markers
            // are allowed.
            if (own->places.size() < static_cast<std::size_t>(train.SeatCount())) {
                Fail(Pointer("endStops", ownIndex) + "/places",
                     "gives " + std::to_string(own->places.size()) + " place markers, fewer than the " +
                         std::to_string(train.SeatCount()) + " seats of train " +
                         std::to_string(train.number) + " (" + Pointer("trains", i) + ")");
            }
        }
    }

    // Trains, stops and end stops are tested with their whole footprint, obstacles and spawners by
    // their position alone.
    void CheckOnBoard() {
        for (std::size_t i = 0; i < _level.trains.size(); ++i) {
            const TrainDefinition& train = _level.trains[i];
            if (!InsideGround(_level.board, LocomotiveFootprint(train, _values))) {
                Fail(Pointer("trains", i) + "/position", "puts the locomotive off the ground");
            }
            // Wagon places follow from the train's position and heading, so a locomotive well
            // inside the ground can still have a wagon hanging over the edge. That is why each
            // wagon is tested and reported by its own index.
            for (std::size_t k = 0; k < train.wagons.size(); ++k) {
                if (!InsideGround(_level.board, WagonFootprint(train, k, _values))) {
                    Fail(Pointer("trains", i) + "/wagons/" + std::to_string(k),
                         "stands off the ground behind its locomotive; move the train or turn its heading");
                }
            }
        }
        for (std::size_t i = 0; i < _level.stops.size(); ++i) {
            const StopDefinition& stop = _level.stops[i];
            // A stop gets one of the two errors at most. The ground test takes the whole box,
            // while the drawable area only has to hold its centre, because that area can be
            // smaller than the ground around it.
            if (!InsideGround(_level.board, StopFootprint(stop, _values))) {
                Fail(Pointer("stops", i) + "/position", "puts the stop off the ground");
            } else if (!InsideDrawableArea(_level.board, stop.position)) {
                Fail(Pointer("stops", i) + "/position",
                     "lies outside the area routes are drawn in, so no train can reach it");
            }
        }
        for (std::size_t i = 0; i < _level.endStops.size(); ++i) {
            if (!InsideGround(_level.board, EndStopFootprint(_level.endStops[i], _values))) {
                Fail(Pointer("endStops", i) + "/position", "puts the end stop off the ground");
            }
        }
        // Only the centre has to lie on the ground, so an obstacle may stick out over the edge.
        for (std::size_t i = 0; i < _level.obstacles.size(); ++i) {
            if (!InsideGround(_level.board, _level.obstacles[i].position)) {
                Fail(Pointer("obstacles", i) + "/position", "lies off the ground");
            }
        }
        for (std::size_t i = 0; i < _level.spawners.size(); ++i) {
            if (!InsideGround(_level.board, _level.spawners[i].position)) {
                Fail(Pointer("spawners", i) + "/position", "lies off the ground");
            }
        }
    }

    // One collision box of the start layout, with the words needed to report it.
    struct Box {
        int owner;  // boxes of one owner (a train's locomotive and wagons) may touch each other
        // Where the error is placed when this box is the later one of an overlapping pair.
        std::string pointer;
        // How the message names this box when it is the earlier one of the pair.
        std::string what;
        Footprint footprint;
    };

    // Collects the boxes of all trains, stops, end stops and obstacles in one list, then tests
    // them in pairs. The owner number runs on through the four loops: with two trains they are
    // owners 0 and 1, and the first stop is owner 2. Restarting it in a loop would make unrelated
    // boxes count as one owner and hide their overlaps.
    void CheckOverlaps() {
        std::vector<Box> boxes;
        int owner = 0;
        for (std::size_t i = 0; i < _level.trains.size(); ++i, ++owner) {
            const TrainDefinition& train = _level.trains[i];
            const std::string name = "train " + std::to_string(train.number);
            boxes.push_back(
                {owner, Pointer("trains", i), name + "'s locomotive", LocomotiveFootprint(train, _values)});
            // All wagons take the owner number of their locomotive. The message counts wagons from
            // 1, the pointer from 0.
            for (std::size_t k = 0; k < train.wagons.size(); ++k) {
                boxes.push_back({owner, Pointer("trains", i) + "/wagons/" + std::to_string(k),
                                 name + "'s wagon " + std::to_string(k + 1),
                                 WagonFootprint(train, k, _values)});
            }
        }
        for (std::size_t i = 0; i < _level.stops.size(); ++i, ++owner) {
            boxes.push_back({owner, Pointer("stops", i), "stop " + std::to_string(_level.stops[i].number),
                             StopFootprint(_level.stops[i], _values)});
        }
        for (std::size_t i = 0; i < _level.endStops.size(); ++i, ++owner) {
            boxes.push_back({owner, Pointer("endStops", i),
                             "end stop " + std::to_string(_level.endStops[i].number),
                             EndStopFootprint(_level.endStops[i], _values)});
        }
        for (std::size_t i = 0; i < _level.obstacles.size(); ++i, ++owner) {
            boxes.push_back(
                {owner, Pointer("obstacles", i), "an obstacle", ObstacleFootprint(_level.obstacles[i])});
        }
        // Taking only j below i visits each pair once. The error goes to the box added later, so
        // an obstacle standing on a train is reported at the obstacle.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (boxes[i].owner != boxes[j].owner && Overlaps(boxes[i].footprint, boxes[j].footprint)) {
                    Fail(boxes[i].pointer, "overlaps " + boxes[j].what + " (" + boxes[j].pointer +
                                               ") at the start; move one of them apart");
                }
            }
        }
    }

    // Projects positions through the same pose function that LevelCamera offers for the level, so
    // a computed camera is tested as well as one from the file.
    void CheckCamera() {
        const CameraPose camera = LevelCameraPose(_level, _values);
        // Without a camera in the file the pose is worked out from the ground, so the ground is
        // what there is to correct.
        const std::string pointer = _level.camera.given ? "/camera" : "/board/ground";
        for (std::size_t i = 0; i < _level.trains.size(); ++i) {
            const glm::vec2 at = _level.trains[i].position;
            // Board positions keep z in the second component, so (3, 5) becomes the world point
            // (3, 0, 5). Only this one point has to be on the screen, not the whole locomotive.
            if (!IsOnDesignScreen(camera, {at.x, 0.0f, at.y})) {
                Fail(pointer, "leaves train " + std::to_string(_level.trains[i].number) + " (" +
                                  Pointer("trains", i) +
                                  ") off the portrait screen, where the player cannot press it");
            }
        }
        for (std::size_t i = 0; i < _level.endStops.size(); ++i) {
            const glm::vec2 at = _level.endStops[i].position;
            if (!IsOnDesignScreen(camera, {at.x, 0.0f, at.y})) {
                Fail(pointer, "leaves end stop " + std::to_string(_level.endStops[i].number) + " (" +
                                  Pointer("endStops", i) +
                                  ") off the portrait screen, where no route can reach it");
            }
        }
    }

    const LevelDefinition& _level;
    const std::filesystem::path& _file;
    const LevelSceneValues& _values;
    ContentErrors& _errors;
};

}  // namespace

// Adds to the errors already in the list and does not clear them, so a caller sharing one list
// between levels gets them all together.
void CheckLevel(const LevelDefinition& level, const std::filesystem::path& file,
                const LevelSceneValues& values, ContentErrors& errors) {
    Checker(level, file, values, errors).Run();
}

}  // namespace Tollmere::Content
