/*
 * Feeds the content loader good and broken folders and checks what it reads and how it words its
 * errors. Most tests take a small valid level, change one thing, write it into a temporary content
 * folder and load that, then look for an error by its file, its JSON pointer and a part of its
 * message. Others damage the folder itself with truncated text, links, directories or missing
 * parts. Faults in the content come back as a list of errors, while a bad solution file is
 * reported only by the layout it belongs to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Content/GameContent.h"
#include "ContentFolder.h"
#include "Support/CaseNames.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Testing::ContentFolder;
using Testing::Describe;

// A small level that loads cleanly: one train with two wagons of two seats, its stop and end stop.
json ValidLevel() {
    // The broken cases below are small edits of this level and depend on its numbers. Its two
    // wagons have 2 + 2 = 4 seats and the end stop has exactly 4 places, so taking away one place
    // is already a fault. No heading is given, and the wagons then trail from the locomotive
    // towards negative z.
    return json::parse(R"({
        "name": "Base",
        "board": {"clamp": {"x": 3, "z": 7}},
        "trains": [{"number": 1, "position": [0, -3], "wagons": [{"seats": 2}, {"seats": 2}]}],
        "stops": [{"number": 1, "position": [1, -0.5], "passengers": 2}],
        "endStops": [{"number": 1, "position": [0, 4], "places": 4}]
    })");
}

// Guards the real content: a change to the loader's rules or to a shipped level that makes them
// disagree fails here.
TEST(LevelLoader, ShippedContentAndEveryFixtureLoadWithoutError) {
    GameContent shipped;
    const ContentErrors errors = LoadGameContent(Testing::SourceContentDir(), shipped);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    // Without a lower bound, a loader that found no levels would also report no errors and pass.
    EXPECT_GE(shipped.levels.size(), 3u);
    // Every shipped layout has its hint.
    for (const auto* layouts : {&shipped.levels, &shipped.fakeLevels}) {
        for (const LevelLayout& layout : *layouts) {
            // Get is empty when the solution could not be used, and Fault then says why, which
            // makes the failure readable.
            EXPECT_TRUE(layout.solution.Get().has_value()) << layout.solution.Fault();
        }
    }

    // The folder starts with no designed levels, so the fixtures can be copied in under their own
    // file names without meeting a numbered one.
    ContentFolder folder;
    for (const auto& entry : fs::directory_iterator(fs::path(Testing::TestFixturesDir()) / "levels")) {
        fs::copy_file(entry.path(), folder.Path() / "levels" / entry.path().filename());
    }
    // Makes sure that the copy loop found files; an empty fixture directory would otherwise leave
    // nothing to check.
    ASSERT_GE(std::distance(fs::directory_iterator(folder.Path() / "levels"), fs::directory_iterator()), 6);
    GameContent content;
    const ContentErrors fixtureErrors = folder.Load(content);
    EXPECT_TRUE(fixtureErrors.empty()) << Describe(fixtureErrors);
}

TEST(LevelLoader, ReadsTheLevelIntoItsDefinition) {
    ContentFolder folder;
    json level = ValidLevel();
    level["trains"][0]["heading"] = 90;
    // Seats can be a count, as in the first wagon, or a list of positions, as here; the list gives
    // one seat for each entry.
    level["trains"][0]["wagons"][1]["seats"] = json::parse("[[0, 0.6, 0.2], [0, 0.6, -0.2], [0.1, 0.6, 0]]");
    level["trains"][0]["route"] = json::parse("[[1, -3], [2, -3]]");
    // The train now has 2 + 3 = 5 seats, and an end stop with fewer places than its train has
    // seats is refused.
    level["endStops"][0]["places"] = 5;
    level["trains"][0]["position"] = json::parse("[0, 0]");
    level["stops"][0]["position"] = json::parse("[0, 2]");
    level["endStops"][0]["position"] = json::parse("[2.5, 3.5]");
    folder.Write("levels/001.json", level.dump());
    GameContent content;
    const ContentErrors errors = folder.Load(content);
    // Stops the test here on failure, since the lines below index into the loaded levels.
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_EQ(content.levels.size(), 1u);
    const LevelDefinition& definition = content.levels[0].definition;
    EXPECT_EQ(definition.name, "Base");
    ASSERT_EQ(definition.trains.size(), 1u);
    const TrainDefinition& train = definition.trains[0];
    EXPECT_FLOAT_EQ(train.headingDegrees, 90.0f);
    EXPECT_EQ(train.wagons[0].seats.size(), 2u);
    // Seats keep the order of the file, so index 2 is the last entry of the list above.
    EXPECT_EQ(train.wagons[1].seats[2], glm::vec3(0.1f, 0.6f, 0.0f));
    EXPECT_EQ(train.SeatCount(), 5);
    ASSERT_EQ(train.route.size(), 2u);
    EXPECT_EQ(train.route[1], glm::vec2(2.0f, -3.0f));
    EXPECT_EQ(definition.endStops[0].places.size(), 5u);
    // The ground fits the drawable area, x in [-3, 3] and z in [-7, 5], with a margin of 1.
    EXPECT_EQ(definition.board.groundCentre, glm::vec2(0.0f, -1.0f));
    // Across it is 3 - (-3) + 2 * 1 = 8, along it 5 - (-7) + 2 * 1 = 14, and the centre's z is (-7
    // + 5) / 2 = -1. The ground thus reaches from z = -8 to z = 6, which the off-board cases below
    // count on.
    EXPECT_EQ(definition.board.groundSize, glm::vec2(8.0f, 14.0f));
}

// One way to spoil the valid level. The edit changes the parsed JSON in place, and the pointer
// says where the loader must put the blame, which need not be the spot that was edited.
struct BrokenLevel {
    const char* what;
    std::function<void(json&)> edit;
    const char* pointer;
    const char* message;  // a part of the message
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenLevel& c, std::ostream* out) {
    *out << c.what;
}

class LevelErrors : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelErrors, NameTheFileThePointerAndTheFault) {
    const BrokenLevel& broken = GetParam();
    ContentFolder folder;
    json level = ValidLevel();
    broken.edit(level);
    folder.Write("levels/001.json", level.dump());
    GameContent content;
    const ContentErrors errors = folder.Load(content);
    bool found = false;
    for (const ContentError& error : errors) {
        // File, pointer and message must all match in a single error. Further errors beside it are
        // allowed, as one edit can break more than one rule.
        found = found ||
                (error.file == folder.Path() / "levels" / "001.json" && error.pointer == broken.pointer &&
                 error.message.find(broken.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << broken.what << ": expected " << broken.pointer << ": ..." << broken.message
                       << "..., got:" << Describe(errors);
}

// A second train with one wagon of one seat, facing the same way as the first. The wagons use
// json::array because bare braces become an object whenever each element is a pair that starts
// with a string.
json Train2At(float x, float z) {
    return json{{"number", 2}, {"position", {x, z}}, {"wagons", json::array({{{"seats", 1}}})}};
}

// To add a case, keep the rest of the level valid, so that the expected error comes from the edit
// alone. Pointers count from 0 while messages count wagons from 1, so wagon 2 is /wagons/1.
INSTANTIATE_TEST_SUITE_P(
    EachKind, LevelErrors,
    ::testing::Values(
        BrokenLevel{"wrong type", [](json& l) { l["trains"][0]["number"] = "one"; }, "/trains/0/number",
                    "must be a whole number"},
        BrokenLevel{"out of range", [](json& l) { l["trains"][0]["number"] = 10; }, "/trains/0/number",
                    "between 1 and 9"},
        BrokenLevel{"beyond 64 bits signed",
                    [](json& l) { l["trains"][0]["number"] = 18446744073709551615ull; }, "/trains/0/number",
                    "between 1 and 9, not 18446744073709551615"},
        BrokenLevel{"seat count beyond the int range",
                    [](json& l) { l["trains"][0]["wagons"][0]["seats"] = 4294967298ll; },
                    "/trains/0/wagons/0/seats", "between 0 and 12, not 4294967298"},
        BrokenLevel{"long tag cut short",
                    [](json& l) {
                        // The error must give the length of such a tag, 5000 bytes, so that a huge
                        // value need not be repeated in full.
                        l["obstacles"] = {
                            {{"position", {2, 0}}, {"size", {1, 1, 1}}, {"tag", std::string(5000, 'R')}}};
                    },
                    "/obstacles/0/tag", "(5000 bytes in all)"},
        BrokenLevel{"missing part", [](json& l) { l.erase("board"); }, "/board", "is missing"},
        BrokenLevel{"malformed vector", [](json& l) { l["stops"][0]["position"] = json::array({1}); },
                    "/stops/0/position", "array of 2 numbers"},
        BrokenLevel{"both board shapes",
                    [](json& l) {
                        // The base level already has a clamp, so adding a disc is enough to give
                        // both.
                        l["board"]["disc"] = {{"radius", 4}};
                    },
                    "/board/clamp", "both given"},
        BrokenLevel{"no train", [](json& l) { l["trains"] = json::array(); }, "/trains",
                    "needs at least one"},
        BrokenLevel{"two trains with one number",
                    [](json& l) {
                        // Placed at x = -2, beside the first train, and then renumbered to 1. The
                        // later of the two trains gets the error, which names the earlier one.
                        json second = Train2At(-2, -3);
                        second["number"] = 1;
                        l["trains"].push_back(second);
                    },
                    "/trains/1/number", "which /trains/0 already has"},
        BrokenLevel{"no end stop of the train's number", [](json& l) { l["endStops"][0]["number"] = 2; },
                    "/trains/0", "no end stop of its number"},
        BrokenLevel{"too few place markers", [](json& l) { l["endStops"][0]["places"] = 3; },
                    "/endStops/0/places", "fewer than the 4 seats of train 1"},
        BrokenLevel{"stop for a number no train has", [](json& l) { l["stops"][0]["number"] = 4; },
                    "/stops/0/number", "no train has that number"},
        BrokenLevel{"train off the board",
                    [](json& l) {
                        // The ground ends at z = -8, so the point -7.5 itself still lies on it.
                        // The error shows that the check looks further than the train's centre.
                        l["trains"][0]["position"] = {0, -7.5};
                    },
                    "/trains/0/position", "off the ground"},
        BrokenLevel{"wagon off the board",
                    [](json& l) {
                        // With heading 90 the train faces positive x and its wagons trail towards
                        // negative x. The second one stands about 3 behind the locomotive, near x
                        // = -5, and the ground ends at x = -4.
                        l["trains"][0]["position"] = {-2, -3};
                        l["trains"][0]["heading"] = 90;
                    },
                    "/trains/0/wagons/1", "off the ground"},
        BrokenLevel{"stop outside the drawable area",
                    [](json& l) {
                        // The larger ground reaches well past x = 5, while the clamp still ends at
                        // 3. The stop is therefore on the ground, and only the rule about the
                        // drawable area is broken.
                        l["board"]["ground"] = {{"size", {20, 30}}};
                        l["stops"][0]["position"] = {5, 0};
                    },
                    "/stops/0/position", "outside the area routes are drawn in"},
        BrokenLevel{"obstacle on a train",
                    [](json& l) {
                        // The box covers z from -3.7 to -2.7 and x from -0.5 to 0.5, so the
                        // locomotive's position (0, -3) lies inside it.
                        l["obstacles"] = {{{"position", {0, -3.2}}, {"size", {1, 1, 1}}}};
                    },
                    "/obstacles/0", "overlaps train 1's locomotive (/trains/0)"},
        BrokenLevel{
            "turned obstacle reaching a wagon",
            [](json& l) {
                // 1.2 wide, turned 45 degrees: its corner reaches 0.85 from its centre.
                l["obstacles"] = {{{"position", {1.2, -6}}, {"size", {1.2, 1, 1.2}}, {"rotation", 45}}};
            },
            "/obstacles/0", "overlaps train 1's wagon 2 (/trains/0/wagons/1)"},
        BrokenLevel{"wagons of two trains",
                    [](json& l) {
                        l["trains"].push_back(Train2At(0.7f, -3));
                        // Train 2 gets an end stop of its own number with a place for its single
                        // seat; otherwise that rule would be broken along with the overlap.
                        l["endStops"].push_back({{"number", 2}, {"position", {-2, 4}}, {"places", 1}});
                    },
                    "/trains/1", "overlaps train 1's locomotive"},
        BrokenLevel{"stop on a train",
                    [](json& l) {
                        l["stops"][0]["position"] = {0.5, -4.5};
                    },
                    "/stops/0", "overlaps train 1's wagon 1"},
        BrokenLevel{"unknown tag",
                    [](json& l) {
                        l["obstacles"] = {{{"position", {2, 0}}, {"size", {1, 1, 1}}, {"tag", "Rock"}}};
                    },
                    "/obstacles/0/tag", "cannot carry"},
        BrokenLevel{"unknown layer",
                    [](json& l) {
                        // The pointer must single out the second entry of the list and not the
                        // list as a whole.
                        l["spawners"] = {{{"position", {2, 0}}, {"layers", {"Train", "Water"}}}};
                    },
                    "/spawners/0/layers/1", "\"Water\""},
        BrokenLevel{"camera looking away",
                    [](json& l) {
                        l["camera"] = {{"position", {0, 10, 0}}, {"rotation", {-60, 0, 0}}};
                    },
                    "/camera", "off the portrait screen"},
        BrokenLevel{"empty static route", [](json& l) { l["trains"][0]["route"] = json::array(); },
                    "/trains/0/route", "at least one point"}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.what); });

// Texts that cannot be written as a json value in a test: each is refused as a whole file, with
// the place where reading stopped, and never crashes the loader.
TEST(LevelLoader, RefusesUnreadableTextsWithTheirLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The indented dump ends in a line break and the closing brace. Cutting those two characters
    // reopens the object, so that the cases below can append one more field and close it again.
    const std::string valid = ValidLevel().dump(2);
    // In the first text the third line has two spaces, seven characters of the quoted key and one
    // space, so the brace standing where a colon is due is at column 11. The last text nests 20000
    // arrays, far beyond the limit of 64, in a field the loader does not know, so the depth has to
    // be checked while reading.
    const Case cases[] = {
        {"syntax error", "{\n  \"name\": \"Base\",\n  \"board\" {}\n}", "line 3, column 11: syntax error"},
        {"number beyond a double", valid.substr(0, valid.size() - 2) + ",\n\"x\": 1e400}",
         "1e400 is beyond the range of a double"},
        {"deep unknown field",
         valid.substr(0, valid.size() - 2) + ",\n\"x\": " + std::string(20000, '[') +
             std::string(20000, ']') + "}",
         "deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The folder's path is derived from the test's name, so two of them alive in one test
        // would share a directory. Declared inside the loop, each is removed before the next is
        // made.
        ContentFolder folder;
        folder.Write("levels/001.json", c.text);
        GameContent content;
        const ContentErrors errors = folder.Load(content);
        bool found = false;
        for (const ContentError& error : errors) {
            // The pointer is empty because the text never became a document in which a place could
            // be named.
            found = found || (error.file == folder.Path() / "levels" / "001.json" && error.pointer.empty() &&
                              error.message.find(c.message) != std::string::npos);
            // Keeps messages short even when the text at fault runs to 40000 brackets.
            EXPECT_LT(error.ToString().size(), 400u) << c.what;
        }
        EXPECT_TRUE(found) << c.what << ": " << Describe(errors);
    }
}

// Three faults in different parts of the folder are found by a single load: the loader goes on
// after the first and collects the rest.
TEST(LevelLoader, RefusesUnreadableFilesBadGameValuesAndAnEmptyFakeFolder) {
    ContentFolder folder;
    folder.Write("levels/001.json", "{\"name\": \"Half");
    folder.Write("game.json", R"({"passengerIncomeMultiplier": 10, "levelScene": {"boardLayer": "Lava"}})");
    fs::remove(folder.Path() / "fake" / "001.json");
    GameContent content;
    const ContentErrors errors = folder.Load(content);
    auto has = [&](const fs::path& file, const std::string& pointer, const std::string& part) {
        for (const ContentError& error : errors) {
            if (error.file == file && error.pointer == pointer &&
                error.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(folder.Path() / "levels" / "001.json", "", "not valid JSON")) << Describe(errors);
    EXPECT_TRUE(has(folder.Path() / "game.json", "/levelScene/boardLayer", "\"Lava\"")) << Describe(errors);
    // With no layout file to blame, the error names the folder itself and has an empty pointer.
    EXPECT_TRUE(has(folder.Path() / "fake", "", "holds no layout")) << Describe(errors);
}

// A level file that is not a regular file was once left out without a word, and every level
// after it moved up one: each is an error naming it.
TEST(LevelLoader, ALevelFileThatIsNotARegularFileIsAContentErrorNamingIt) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"a dangling link", [](const fs::path& file) { fs::create_symlink("no-such-level.json", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }},
    };
    for (const auto& [what, make] : cases) {
        // Two levels, of which only the first is spoiled. A loader that skipped it would still
        // find the second and report nothing.
        ContentFolder folder({"straight.json", "straight.json"});
        const fs::path file = folder.Path() / "levels" / "001.json";
        // The regular file has to go first, because a link cannot be created over an existing
        // file.
        fs::remove(file);
        make(file);
        GameContent content;
        const ContentErrors errors = folder.Load(content);
        // Exactly one error: the untouched second level must add none.
        ASSERT_EQ(errors.size(), 1u) << what << ": " << Describe(errors);
        EXPECT_EQ(errors[0].file, file) << what;
        EXPECT_NE(errors[0].message.find("not a regular file"), std::string::npos)
            << what << ": " << Describe(errors);
    }
}

// A layout's solution feeds only the in-level hint: one that is missing, not a solution or not a
// regular file leaves that layout without one, saying why, and is no error of the content.
TEST(LevelLoader, ALayoutsSolutionIsReadBesideItAndABadOneOnlyLeavesItWithout) {
    // Four copies of one level, so the layouts differ only in their solutions: a good one for 001,
    // none for 002, a wrongly typed path for 003 and a link to a device for 004.
    ContentFolder folder({"straight.json", "straight.json", "straight.json", "straight.json"});
    fs::create_directories(folder.Path() / "solutions" / "levels");
    folder.Write("solutions/levels/001.json", R"({"routes":[{"train":1,"path":[[0,-3],[0,4]]}]})");
    folder.Write("solutions/levels/003.json", R"({"routes":[{"train":1,"path":"up"}]})");
    // Reading this device never reaches an end, so the file's type has to be checked before its
    // content is read.
    fs::create_symlink("/dev/zero", folder.Path() / "solutions" / "levels" / "004.json");
    GameContent content;
    const ContentErrors errors = folder.Load(content);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    ASSERT_EQ(content.levels.size(), 4u);
    const std::optional<LevelSolution>& first = content.levels[0].solution.Get();
    ASSERT_TRUE(first.has_value()) << content.levels[0].solution.Fault();
    // Routes are looked up by train number, not by their index in the file.
    ASSERT_NE(first->RouteOf(1), nullptr);
    EXPECT_EQ(first->RouteOf(1)->path.back(), glm::vec2(0.0f, 4.0f));
    // The indices count from 0, so index 1 is 002.json, the level without a solution file.
    const std::pair<std::size_t, const char*> faults[] = {
        {1, "there is no solution file"}, {2, "/routes/0/path: must be an array"}, {3, "not a regular file"}};
    for (const auto& [index, fault] : faults) {
        const ShippedSolution& solution = content.levels[index].solution;
        EXPECT_FALSE(solution.Get().has_value()) << index;
        EXPECT_NE(solution.Fault().find(fault), std::string::npos) << solution.Fault();
        // Index 2 gives FileName(3), which is 003.json, so the fault can be traced to its file.
        EXPECT_NE(solution.Fault().find(ContentFolder::FileName(index + 1)), std::string::npos)
            << "the fault names the file: " << solution.Fault();
    }
}

// A missing folder is told apart from an empty one: the message here is that it is missing, while
// an empty fake folder is said to hold no layout. Each folder is removed on its own, and one error
// is expected for it.
TEST(LevelLoader, AMissingLevelFolderIsAContentError) {
    for (const char* missing : {"levels", "fake"}) {
        ContentFolder folder;
        fs::remove_all(folder.Path() / missing);
        GameContent content;
        const ContentErrors errors = folder.Load(content);
        ASSERT_EQ(errors.size(), 1u) << missing << ":" << Describe(errors);
        EXPECT_EQ(errors[0].file, folder.Path() / missing);
        EXPECT_NE(errors[0].message.find("is missing"), std::string::npos) << Describe(errors);
    }
}

}  // namespace
}  // namespace Tollmere::Content
