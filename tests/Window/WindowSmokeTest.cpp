// Runs the real binary's offscreen renderer and looks at the pictures it makes. Skipped in the
// sanitizer build: LeakSanitizer reports the GL driver's and SDL's own leaks in the child.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "App/Window/RenderTestScene.h"
#include "Content/InterfaceWidgets.h"
#include "Content/TrainColours.h"
#include "Support/SourcePaths.h"

#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
// SetUp turns this into a skip, so the tests of this fixture launch no child under the sanitizers.
#define TOLLMERE_SKIP_CHILD_RENDERING 1
#endif

namespace Tollmere::App {
namespace {

// What a finished child leaves behind. An exitCode of -1 means that it could not be started or did
// not exit normally.
struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A decoded image with three bytes per pixel and the top row first, as stb_image delivers it. It
// stays empty when no PNG could be read, so tests assert on rgb before they index it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // y counts from the bottom, as the engine's screen does.
    glm::vec3 At(int x, int y) const {
        // Turns the bottom-up y into a top-down row: in a picture 480 high, y = 0 reads row 479.
        // Nothing is range checked here, so callers must keep x and y inside the picture.
        const std::size_t index = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return glm::vec3(rgb[index], rgb[index + 1], rgb[index + 2]) / 255.0f;
    }
};

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef TOLLMERE_SKIP_CHILD_RENDERING
        GTEST_SKIP() << "the sanitizer build does not run the GL driver in a child";
#endif
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("tollmere-window-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when folder is still an empty path. With an
        // error code, a failed removal does not throw and cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs the game through the shell and waits for its end. Both strings are pasted in unquoted:
    // environment goes straight after env, so it may hold assignments or -u options, and arguments
    // may hold a redirection, but paths in them must arrive already quoted.
    ChildRun Launch(const std::string& environment, const std::string& arguments) {
        // popen carries only one stream, so stdout comes through the pipe and stderr goes through
        // this file. A second Launch in the same test overwrites it.
        const std::filesystem::path errFile = folder / "stderr.txt";
        const std::string command = "env " + environment + " '" + Testing::GameBinary() + "' " + arguments +
                                    " --content '" + Testing::SourceContentDir() + "' 2>'" +
                                    errFile.string() + "'";
        ChildRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "could not start " << command;
            return run;
        }
        std::array<char, 4096> buffer{};
        // Reads to the end of the output before pclose, so the child cannot block on a full pipe.
        // A line longer than the buffer arrives in pieces, which the appending joins again.
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
            run.out += buffer.data();
        }
        // pclose returns a wait status and not the exit code itself: on Linux an exit with 3 comes
        // back as 768, which WEXITSTATUS turns into 3.
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read only after pclose has waited for the child, so the file holds all it wrote.
        std::ifstream errors(errFile);
        std::stringstream text;
        text << errors.rdbuf();
        run.err = text.str();
        return run;
    }

    // Renders and returns the picture and the renderer's report of what it drew.
    std::pair<Picture, nlohmann::json> Screenshot(const std::string& sceneArguments) {
        const std::filesystem::path png = folder / "shot.png";
        const ChildRun run = Launch("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                                    "screenshot " + sceneArguments +
                                        " --width 270 --height 480 --report --out '" + png.string() + "'");
        // Checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failure the caller still gets a picture, perhaps empty, and a report, perhaps
        // null, and has to assert on them itself.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Picture picture;
        int channels = 0;
        // The last argument makes stb_image deliver three channels whatever the file has, while
        // channels receives the file's own count. That is why the check below can still notice a
        // PNG with alpha.
        if (std::uint8_t* data = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3)) {
            picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 3);
            stbi_image_free(data);
        } else {
            ADD_FAILURE() << "no PNG was written: " << run.err;
        }
        EXPECT_EQ(channels, 3) << "the PNG is RGB";
        // With --report, stdout must be JSON and nothing else, as a stray line would make parse
        // throw. Empty output becomes a null value, which the is_object checks in the tests catch.
        return {picture, run.out.empty() ? nlohmann::json() : nlohmann::json::parse(run.out)};
    }

    std::filesystem::path folder;
};

// A lit shape keeps its hue: its pixels point the same way as its colour in RGB space, brighter
// or darker.
bool HasHueOf(glm::vec3 pixel, glm::vec3 colour) {
    // A nearly black pixel has no dependable direction, and normalising pure black would divide by
    // zero.
    if (glm::length(pixel) < 0.1f) {
        return false;
    }
    // The dot product of two unit vectors is the cosine of their angle, so 0.995 allows about 5.7
    // degrees. A pixel (0.2, 0.1, 0) matches the colour (0.8, 0.4, 0) exactly, as only the
    // brightness differs.
    return glm::dot(glm::normalize(pixel), glm::normalize(colour)) > 0.995f;
}

// Asks for both many different colours and a spread of brightness, since a flat fill with a few
// odd pixels could pass one of the two alone.
void ExpectNotBlank(const Picture& picture) {
    // Guards the division by count below. An ASSERT in a helper leaves only the helper, so the
    // calling test goes on after it fails.
    ASSERT_FALSE(picture.rgb.empty());
    std::set<std::uint32_t> colours;
    double sum = 0.0, sumOfSquares = 0.0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        // Packs the three bytes into one number, so 255, 128, 0 becomes 0xFF8000 and the set
        // counts distinct colours.
        colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
        const double luminance = 0.3 * picture.rgb[i] + 0.59 * picture.rgb[i + 1] + 0.11 * picture.rgb[i + 2];
        sum += luminance;
        sumOfSquares += luminance * luminance;
    }
    const double count = static_cast<double>(picture.rgb.size() / 3);
    // The mean of the squares minus the square of the mean. The limit of 25 below is a standard
    // deviation of 5 on the 0 to 255 scale.
    const double variance = sumOfSquares / count - (sum / count) * (sum / count);
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(variance, 25.0);
}

// Most of the pixels inside a labelled shape's screen bounds have its hue.
void ExpectColourWhereTheShapeIs(const Picture& picture, const nlohmann::json& shape) {
    // The order is low x, low y, high x, high y in picture pixels, with y counted from the bottom
    // as Picture::At expects.
    const auto& rect = shape.at("rect");
    const glm::vec3 colour(shape["colour"][0].get<float>(), shape["colour"][1].get<float>(),
                           shape["colour"][2].get<float>());
    const glm::vec2 centre((rect[0].get<float>() + rect[2].get<float>()) / 2,
                           (rect[1].get<float>() + rect[3].get<float>()) / 2);
    // Half the extent on each axis. For x from 100 to 180 the centre is 140 and half is 40, so the
    // loop below runs from 120 to 160.
    const glm::vec2 half((rect[2].get<float>() - rect[0].get<float>()) / 2,
                         (rect[3].get<float>() - rect[1].get<float>()) / 2);
    int inside = 0, matching = 0;
    // The middle half of the bounds: the corners of a shape's box are partly background.
    for (int y = static_cast<int>(centre.y - half.y / 2); y <= static_cast<int>(centre.y + half.y / 2); ++y) {
        for (int x = static_cast<int>(centre.x - half.x / 2); x <= static_cast<int>(centre.x + half.x / 2);
             ++x) {
            // A shape may reach over the picture's edge. Pixels outside are left out of both
            // counts, so the majority is taken over the visible part, and At is not called out of
            // range.
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
                continue;
            }
            ++inside;
            matching += HasHueOf(picture.At(x, y), colour);
        }
    }
    // Without a minimum, a shape off the picture would be judged by a handful of pixels or none.
    ASSERT_GT(inside, 20) << shape.dump() << " is (almost) off the picture";
    EXPECT_GT(matching, inside / 2) << shape.dump() << ": " << matching << " of " << inside
                                    << " pixels match";
}

TEST_F(WindowSmokeTest, TheTestSceneShowsTheMarkerBoxInItsColourWhereTheCameraSeesIt) {
    const auto [picture, report] = Screenshot("--scene test --frames 5");
    ExpectNotBlank(picture);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["width"], 270);
    EXPECT_GT(report["drawn"]["particles"].get<int>(), 0);
    EXPECT_GT(report["drawn"]["texts"].get<int>(), 0);
    // Must stop the test when it fails: report is const, and indexing a missing element of a const
    // JSON array is undefined.
    ASSERT_EQ(report["labelled"].size(), 1u);
    const nlohmann::json& marker = report["labelled"][0];
    EXPECT_EQ(marker["name"], RenderTestScene::kMarkerName);
    ExpectColourWhereTheShapeIs(picture, marker);
    // Its lit top faces the camera: seen from inside (its far faces) the middle would be its
    // colour at ambient light only, about 0.4 of it.
    const auto& rect = marker.at("rect");
    const glm::vec3 colour(marker["colour"][0].get<float>(), marker["colour"][1].get<float>(),
                           marker["colour"][2].get<float>());
    const int middleX = static_cast<int>((rect[0].get<float>() + rect[2].get<float>()) / 2);
    // Three tenths of the way up the box: for y from 100 to 200 this is 100 * 0.7 + 200 * 0.3 =
    // 130.
    const int belowMiddleY = static_cast<int>(rect[1].get<float>() * 0.7f + rect[3].get<float>() * 0.3f);
    const glm::vec3 middle = picture.At(middleX, belowMiddleY);
    EXPECT_TRUE(HasHueOf(middle, colour));
    // The hue check above passes in ambient light too, so only the brightness tells the top from
    // the inside: about 0.4 of the colour's length falls short of 0.8.
    EXPECT_GT(glm::length(middle), 0.8f * glm::length(colour)) << "the marker shows its inside";

    // And not everywhere: the top-left corner, far from the box, is something else.
    EXPECT_FALSE(HasHueOf(picture.At(5, picture.height - 5),
                          glm::vec3(Content::TrainColour(RenderTestScene::kMarkerTrainNumber))));
}

TEST_F(WindowSmokeTest, TheMainScreenIsDrawn) {
    const auto [picture, report] = Screenshot("--scene 1 --frames 10");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], 1);
    EXPECT_TRUE(report["camera"]);
    EXPECT_GT(report["drawn"]["meshes"].get<int>(), 0) << "the station scenery";
    EXPECT_GT(report["drawn"]["images"].get<int>(), 0) << "the interface";
    EXPECT_GT(report["drawn"]["texts"].get<int>(), 0) << "the interface";
    ExpectNotBlank(picture);
    // The station's two standing trains show in their colours where they are.
    EXPECT_EQ(report["labelled"].size(), 2u);
    // Walks whatever was reported, so a wrong count above does not stop the trains that are there
    // from being checked.
    for (const auto& train : report["labelled"]) {
        ExpectColourWhereTheShapeIs(picture, train);
    }
}

TEST_F(WindowSmokeTest, ALevelShowsEachTrainInItsColourWhereItIs) {
    const auto [picture, report] = Screenshot("--scene 2 --level 1 --frames 10");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], 2);
    // A level without labelled trains is the fault this guards, so it fails rather than skips.
    ASSERT_FALSE(report["labelled"].empty()) << "the drawn-item report labels the level's trains";
    ExpectNotBlank(picture);
    for (const auto& train : report["labelled"]) {
        ExpectColourWhereTheShapeIs(picture, train);
    }
}

// Scene 0 hands over to the main screen on its first frame, with the loading panel up meanwhile.
TEST_F(WindowSmokeTest, TheLoadingPanelCoversTheScreenWithTheGamesNameWhileASceneLoads) {
    // A single frame, because later ones would already show the main screen. The report still has
    // to name scene 0.
    const auto [picture, report] = Screenshot("--scene 0 --frames 1");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], 0);
    EXPECT_GT(report["drawn"]["texts"].get<int>(), 0);
    ASSERT_FALSE(picture.rgb.empty());
    const glm::vec3 panel(Content::Palette::kSolidPanel);
    // Samples lie just inside the edges: at 270 by 480 the far corner is (267, 477), where the
    // last pixel is (269, 479).
    for (const glm::ivec2 corner :
         {glm::ivec2(2, 2), glm::ivec2(picture.width - 3, 2), glm::ivec2(2, picture.height - 3),
          glm::ivec2(picture.width - 3, picture.height - 3)}) {
        EXPECT_TRUE(HasHueOf(picture.At(corner.x, corner.y), panel)) << corner.x << ", " << corner.y;
    }
    // The name stands in white above the middle of the screen.
    int white = 0;
    // Covers the lower half of the upper half, rows 240 to 359 of a picture 480 high.
    for (int y = picture.height / 2; y < picture.height * 3 / 4; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Counts a pixel only if all three channels exceed 0.9, which takes a byte of at least
            // 230 in each.
            white += glm::all(glm::greaterThan(picture.At(x, y), glm::vec3(0.9f)));
        }
    }
    EXPECT_GT(white, 100);
}

TEST_F(WindowSmokeTest, NoDisplayIsAClearErrorThatSuggestsHeadlessAndXvfbRun) {
    // A video driver that does not exist, and no session at all (where SDL would otherwise fall
    // back to an invisible window).
    for (const char* environment :
         {"SDL_VIDEODRIVER=no-such-driver", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        // Its own data folder keeps the run away from the settings of whoever runs the tests.
        const ChildRun run = Launch(environment, "--data-dir '" + (folder / "data").string() + "'");
        // A missing display has its own exit code, apart from the 2 that a refused scene gives
        // below.
        EXPECT_EQ(run.exitCode, 3) << environment;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << environment << ": " << run.err;
        EXPECT_NE(run.err.find("xvfb-run"), std::string::npos) << environment << ": " << run.err;
    }
}

TEST_F(WindowSmokeTest, WithoutASoundDeviceTheGamesOneLineNoticeStandsAlone) {
    // ALSA alone, pointed at a card that does not exist, fails on any machine the way it does on
    // one without sound.
    const ChildRun run = Launch("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card",
                                "--exit-after-first-frame --data-dir '" + (folder / "data").string() + "'");
    // Having no sound is not an error, so the run must still succeed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.err);
    int notices = 0;
    for (std::string line; std::getline(lines, line);) {
        // The game's own notice is recognised first and may therefore mention ALSA. Any other line
        // that does so came from the library and fails the test.
        if (line.find("the game runs silent") != std::string::npos) {
            ++notices;
        } else {
            EXPECT_EQ(line.find("ALSA"), std::string::npos) << "a line that is not the game's: " << line;
        }
    }
    EXPECT_EQ(notices, 1) << run.err;
}

TEST_F(WindowSmokeTest, AnUnknownSceneIsRefused) {
    const ChildRun run = Launch("SDL_VIDEODRIVER=offscreen",
                                "screenshot --scene 7 --out '" + (folder / "x.png").string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    // The scene has to be refused before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

// Driver lines bring the game to the moment the picture shows; a refused line, or a file that
// cannot be read, writes no picture and says which.
TEST_F(WindowSmokeTest, CommandsRunBeforeThePictureAndARefusedOneNamesItsLine) {
    const std::filesystem::path commands = folder / "popup.jsonl";
    std::ofstream(commands)
        << "{\"cmd\":\"wait\",\"seconds\":0.5}\n\n{\"cmd\":\"click\",\"name\":\"LevelButton0\"}\n";
    const auto [picture, report] = Screenshot("--scene 1 --frames 20 --commands '" + commands.string() + "'");
    ASSERT_TRUE(report.is_object());
    bool popupShown = false;
    for (const auto& text : report["texts"]) {
        popupShown = popupShown || text["name"] == "PlayPopupTitle";
    }
    EXPECT_TRUE(popupShown) << "the level button's click opened the play popup";

    std::ofstream(commands) << "{\"cmd\":\"click\",\"name\":\"NoSuchButton\"}\n";
    const std::filesystem::path png = folder / "refused.png";
    const ChildRun refused =
        Launch("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
               "screenshot --scene 1 --commands '" + commands.string() + "' --out '" + png.string() + "'");
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_NE(refused.err.find("line 1, was refused"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("NoSuchButton"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(png));

    const ChildRun missing = Launch("SDL_VIDEODRIVER=offscreen", "screenshot --scene 1 --commands '" +
                                                                     (folder / "none.jsonl").string() +
                                                                     "' --out '" + png.string() + "'");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.jsonl cannot be read"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

// The longest texts the HUD shows, on the window's default portrait size: the money label holds
// "$2147483647" inside its box and the level title "LEVEL 100" stays clear of it.
TEST_F(WindowSmokeTest, TheLongestMoneyAndLevelTextsFitTheHudWithAMargin) {
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path commands = folder / "commands.txt";
    {
        std::ofstream out(commands);
        out << R"({"cmd":"store_set","key":"money","type":"int","value":2147483647})"
            << "\n"
            << R"({"cmd":"store_set","key":"currentLevel","type":"int","value":99})"
            << "\n"
            << R"({"cmd":"store_set","key":"highestLevel","type":"int","value":99})"
            << "\n"
            << R"({"cmd":"quit"})"
            << "\n";
    }
    const ChildRun seeded =
        Launch("", "driver --data-dir '" + data.string() + "' < '" + commands.string() + "'");
    ASSERT_EQ(seeded.exitCode, 0) << seeded.err;

    constexpr float kMargin = 4.0f;  // pixels at 540x960
    const auto rectOf = [](const nlohmann::json& values) {
        return std::array<float, 4>{values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
                                    values[3].get<float>()};
    };
    for (const char* scene : {"--scene 1", "--scene 2 --level 100"}) {
        SCOPED_TRACE(scene);
        const std::filesystem::path png = folder / "hud.png";
        // Long enough for the money labels to count up to the money.
        const ChildRun run =
            Launch("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                   std::string("screenshot ") + scene + " --frames 120 --width 540 --height 960 " +
                       "--report --data-dir '" + data.string() + "' --out '" + png.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json report = nlohmann::json::parse(run.out);
        std::optional<std::array<float, 4>> money;
        std::optional<std::array<float, 4>> level;
        for (const auto& text : report.at("texts")) {
            const std::string name = text.at("name");
            const auto drawn = rectOf(text.at("rect"));
            const auto label = rectOf(text.at("label"));
            if (name == "moneyTexts[0]") {
                EXPECT_EQ(text.at("text"), "$2147483647");
                EXPECT_GE(drawn[0], label[0] + kMargin) << "the money runs out of its box on the left";
                EXPECT_LE(drawn[2], label[2] - kMargin) << "the money runs out of its box on the right";
                money = drawn;
            }
            if (name == "levelTexts[0]") {
                EXPECT_EQ(text.at("text"), "LEVEL 100");
                EXPECT_GE(drawn[0], label[0]);
                EXPECT_LE(drawn[2], label[2]);
                level = drawn;
            }
        }
        ASSERT_TRUE(money.has_value()) << "no money label was drawn";
        ASSERT_TRUE(level.has_value()) << "no level label was drawn";
        // Apart on at least one axis by the margin.
        const bool apartX = (*level)[2] + kMargin <= (*money)[0] || (*money)[2] + kMargin <= (*level)[0];
        const bool apartY = (*level)[3] + kMargin <= (*money)[1] || (*money)[3] + kMargin <= (*level)[1];
        EXPECT_TRUE(apartX || apartY) << "the level title touches the money";
    }
}

}  // namespace
}  // namespace Tollmere::App
