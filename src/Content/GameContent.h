#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Content/ContentError.h"
#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"
#include "Content/LevelSolution.h"
#include "Content/ShippedSolution.h"
#include "Content/StationDefinition.h"

namespace Tollmere::Content {

// The values scenes set on the game's components (content/game.json).
struct GameValues {
    int passengerIncomeMultiplier = 10;
    float liveCoolDown = 70.0f;  // seconds to refill one life
    LevelSceneValues levelScene;
};

// One level layout file: a designed level (content/levels/NNN.json) or a fake one
// (content/fake/NNN.json), in file-name order.
struct LevelLayout {
    std::filesystem::path file;
    std::string name;
    nlohmann::json document;
    // The document read and checked; what the level builder builds from.
    LevelDefinition definition;
    // Its shipped solution, read when first asked for. A missing or bad one is never an error of
    // the content: the level plays the same without it, only with no hint.
    ShippedSolution solution;
};

struct GameContent {
    std::filesystem::path directory;
    GameValues game;
    StationDefinition station;
    std::vector<LevelLayout> levels;
    std::vector<LevelLayout> fakeLevels;
};

// The content folder: the one given, else "content" beside the running binary, else the
// source tree's. Empty when none exists.
std::filesystem::path FindContentDirectory(const std::optional<std::filesystem::path>& given);

// Reads and checks one level layout file's text into `layout`, as the loader does for each file
// (`file` names it in the errors). False when the text is not JSON at all; any error added means
// the game must not start on it.
bool ReadLevelLayout(std::string_view text, const std::filesystem::path& file, const GameValues& values,
                     LevelLayout& layout, ContentErrors& errors);

// Reads and checks everything in the folder; any error means the game must not start on it.
ContentErrors LoadGameContent(const std::filesystem::path& directory, GameContent& content);

}  // namespace Tollmere::Content
