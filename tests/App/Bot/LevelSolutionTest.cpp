/*
 * Tests the reading and writing of level solution files through real files in the temporary
 * folder. One test feeds the reader bad numbers and checks the error text, then the largest values
 * it accepts; the other writes a solution, reads it back and compares the floats exactly.
 */
#include "App/Bot/LevelSolution.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Tollmere::App {
namespace {

namespace fs = std::filesystem;

TEST(LevelSolution, RefusesNumbersThatDoNotFitWhatTheyName) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // a part of the error
    };
    // Several inputs would pass if narrowed carelessly: 4294967297 is 2^32 + 1 and wraps to train
    // 1 in 32 bits. 1e300 fits a double, so the range check must refuse it, while 1e400 fits none
    // and is reported by its place in the text, the 34th character.
    const Case cases[] = {
        {"train beyond the int range", R"({"routes":[{"train":4294967297,"path":[[0,1]]}]})",
         "/routes/0/train: must be a train number from 1 to 9, not 4294967297"},
        {"train beyond 64 bits", R"({"routes":[{"train":18446744073709551615,"path":[[0,1]]}]})",
         "not 18446744073709551615"},
        {"train 0", R"({"routes":[{"train":0,"path":[[0,1]]}]})", "from 1 to 9, not 0"},
        {"fractional train", R"({"routes":[{"train":1.5,"path":[[0,1]]}]})", "whole train number"},
        {"point no board reaches", R"({"routes":[{"train":1,"path":[[0,1],[1e300,0]]}]})",
         "/routes/0/path/1: must be a board point [x, z] with coordinates from -1000 to 1000, not "
         "[1e+300,0]"},
        {"number beyond a double", R"({"routes":[{"train":1,"path":[[0,1e400]]}]})",
         "line 1, column 34: the number 1e400"},
        {"deep nesting", R"({"routes":)" + std::string(10000, '[') + std::string(10000, ']') + "}",
         "deeper than 64 levels"},
    };
    const fs::path file =
        fs::path(::testing::TempDir()) / ("level-solution-test-" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(ReadLevelSolution(file, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // rfind from position 0 can match only at the start, so this means "begins with the path".
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << c.what << ": the error names the file: " << error;
    }
    // Train 9 and the coordinates -1000 and 1000 are the limits themselves, which are allowed.
    std::ofstream(file, std::ios::trunc) << R"({"routes":[{"train":9,"path":[[-1000,1000]]}]})";
    std::string error;
    const std::optional<LevelSolution> solution = ReadLevelSolution(file, error);
    ASSERT_TRUE(solution) << error;
    // Looks up by train number, not by position: the only route sits at index 0.
    ASSERT_NE(solution->RouteOf(9), nullptr);
    EXPECT_EQ(solution->RouteOf(9)->path[0], glm::vec2(-1000.0f, 1000.0f));
    fs::remove(file);
}

// What the bot writes is what it drew: every float reads back as itself.
TEST(LevelSolution, AWrittenSolutionReadsBackExactlyAndAnUnwritableOneNamesTheFile) {
    LevelSolution solution;
    // Values that rounded output would change: a third has no finite decimal form, and -999.99994
    // is the float next to -1000.
    solution.routes.push_back({2, {{0.1f, -2.7412f}, {1.0f / 3.0f, 1e-7f}, {-999.99994f, 0.0f}}});
    solution.routes.push_back({7, {{0.0f, 4.0f}}});
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("level-solution-write-" + std::to_string(::getpid()));
    // Clears leftovers, so "levels" does not exist yet and the write has to create it.
    fs::remove_all(folder);
    const fs::path file = folder / "levels" / "004.json";
    std::string error;
    ASSERT_TRUE(WriteLevelSolution(file, solution, error)) << error;
    const std::optional<LevelSolution> read = ReadLevelSolution(file, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->routes.size(), 2u);
    for (std::size_t i = 0; i < solution.routes.size(); ++i) {
        EXPECT_EQ(read->routes[i].train, solution.routes[i].train);
        EXPECT_EQ(read->routes[i].path, solution.routes[i].path) << "route " << i;
    }

    // A folder where the file should be cannot be written over.
    fs::create_directories(folder / "taken.json");
    EXPECT_FALSE(WriteLevelSolution(folder / "taken.json", solution, error));
    // The same string served the calls that succeeded; the failed write must fill it with a
    // message that starts with the path.
    EXPECT_EQ(error.rfind((folder / "taken.json").string(), 0), 0u) << error;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Tollmere::App
