#include <algorithm>
#include <system_error>

#include "Content/GameContent.h"
#include "Content/JsonFields.h"
#include "Content/LevelChecks.h"
#include "Content/LevelReader.h"
#include "Content/LevelSceneValuesReader.h"
#include "Content/StationReader.h"

namespace Tollmere::Content {

namespace {

void LoadGameValues(const std::filesystem::path& file, GameValues& values, StationDefinition& station,
                    ContentErrors& errors) {
    std::optional<nlohmann::json> document = ReadJsonFile(file, errors);
    // The values keep their defaults, so the levels can still be read and their errors join the
    // same list.
    if (!document) {
        return;
    }
    JsonFields fields(*document, file, "", errors);
    fields.Int("passengerIncomeMultiplier", values.passengerIncomeMultiplier, 0, 1'000'000, true);
    fields.Float("liveCoolDown", values.liveCoolDown, 1.0f, 86'400.0f);
    ReadLevelSceneValues(fields, values.levelScene);
    ReadStation(fields, station);
}

// A folder that is missing or cannot be listed is an error: the game would otherwise start
// without its levels and say nothing.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder, ContentErrors& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        errors.push_back(
            ContentError{folder, "", "is missing or not a folder (it holds the level files NNN.json)"});
        return files;
    }
    std::filesystem::directory_iterator entries(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
        if (entries->path().extension() != ".json") {
            continue;
        }
        // A level left out would renumber every level after it, and saved progress would point at
        // other layouts: a dangling link, a folder or a device in its place is an error.
        std::error_code typeError;
        if (entries->is_regular_file(typeError)) {
            files.push_back(entries->path());
        } else {
            errors.push_back(
                ContentError{entries->path(), "",
                             "is not a regular file (a folder, a pipe, a device or a dangling link)"});
        }
    }
    if (error) {
        errors.push_back(ContentError{folder, "", "cannot be listed (" + error.message() + ")"});
    }
    std::sort(files.begin(), files.end());
    return files;
}

void LoadLayouts(const std::filesystem::path& directory, const char* folder, const GameValues& values,
                 std::vector<LevelLayout>& layouts, ContentErrors& errors) {
    for (const std::filesystem::path& file : JsonFilesIn(directory / folder, errors)) {
        const std::optional<std::string> text = ReadTextFile(file, errors);
        LevelLayout layout;
        if (text && ReadLevelLayout(*text, file, values, layout, errors)) {
            layout.solution = ShippedSolution::FromFile(SolutionFileOf(directory, file));
            layouts.push_back(std::move(layout));
        }
    }
}

}  // namespace

bool ReadLevelLayout(std::string_view text, const std::filesystem::path& file, const GameValues& values,
                     LevelLayout& layout, ContentErrors& errors) {
    std::optional<nlohmann::json> document = ParseJsonText(text, file, errors);
    if (!document) {
        return false;
    }
    layout.file = file;
    JsonFields fields(*document, file, "", errors);
    fields.String("name", layout.name, true);
    // Counted after the name is read, so a missing name alone does not hold back the checks
    // between the parts.
    const std::size_t errorsBefore = errors.size();
    ReadLevel(*document, file, values.levelScene, layout.definition, errors);
    layout.definition.name = layout.name;
    // The rules between the parts only make sense once every part has been read.
    if (errors.size() == errorsBefore) {
        CheckLevel(layout.definition, file, values.levelScene, errors);
    }
    // Moved last, since the reading above works on this document.
    layout.document = std::move(*document);
    return true;
}

ContentErrors LoadGameContent(const std::filesystem::path& folder, GameContent& content) {
    ContentErrors errors;
    // A copy: the caller may pass content.directory itself, which the reset below clears.
    const std::filesystem::path directory = folder;
    content = GameContent{};
    content.directory = directory;
    LoadGameValues(directory / "game.json", content.game, content.station, errors);
    LoadLayouts(directory, "levels", content.game, content.levels, errors);
    LoadLayouts(directory, "fake", content.game, content.fakeLevels, errors);
    if (content.fakeLevels.empty() && std::filesystem::is_directory(directory / "fake")) {
        errors.push_back(
            ContentError{directory / "fake", "",
                         "holds no layout; at least one fake level is needed for the levels past "
                         "the designed ones"});
    }
    return errors;
}

}  // namespace Tollmere::Content
