/*
 * Saves and reloads the point at which a soak is about to build a level. Writing takes the
 * recording's own JSON text, adds two top-level keys and puts the result in the file; reading lets
 * the recording's reader go first, then checks those two keys itself. Both directions must agree
 * on the key names and on what each holds.
 */
#include "App/Soak/LevelSnapshot.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "App/JsonFileText.h"
#include "App/Replay/InputRecording.h"
#include "Platform/Files/RegularFile.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Services/Random.h"

namespace Tollmere::App {

namespace {

using Json = nlohmann::json;

// Far more levels than any soak is asked for.
constexpr std::int64_t kMostLevelNumber = 1'000'000'000;

}  // namespace

bool WriteLevelSnapshot(const std::filesystem::path& file, const LevelSnapshot& snapshot,
                        std::string& error) {
    InputRecording recording;
    recording.seed = snapshot.seed;
    recording.clockStart = snapshot.clock;
    recording.store = snapshot.store;
    // Parsed back from text so that the extra keys join whatever fields RecordingToJson writes,
    // without repeating its layout here.
    Json document = Json::parse(RecordingToJson(recording));
    document["soakLevel"] = snapshot.number;
    document["random"] = snapshot.randomState;
    std::string problem;
    if (!Platform::WriteFileWhole(
            file, [&](std::ostream& out) { out << document.dump(); }, problem)) {
        error = fmt::format("{}: the level's snapshot {}.", file.string(), problem);
        return false;
    }
    return true;
}

std::optional<LevelSnapshot> ReadLevelSnapshot(const std::filesystem::path& file, std::string& error) {
    // The recording's own reader checks the seed, the clock and the store, and the size.
    Json document;
    const std::optional<InputRecording> recording = ReadRecording(file, error, &document);
    if (!recording) {
        return std::nullopt;
    }
    LevelSnapshot snapshot;
    snapshot.seed = recording->seed;
    snapshot.clock = recording->clockStart;
    snapshot.store = recording->store;
    std::int64_t number = 0;
    // `contains` has to come first: on a non-const document, operator[] would insert a null for a
    // missing key.
    if (!document.contains("soakLevel") ||
        Platform::ReadJsonInteger(document["soakLevel"], 0, kMostLevelNumber, number) !=
            Platform::JsonIntegerStatus::Ok) {
        error = fmt::format("{}: /soakLevel: must be the level's place in the soak, from 0 to {}.",
                            file.string(), kMostLevelNumber);
        return std::nullopt;
    }
    // The range check has ruled out negative numbers, so the cast keeps the value.
    snapshot.number = static_cast<std::uint64_t>(number);
    // A throwaway generator, used only to learn whether the text restores; a bad state is then
    // refused here, before any level is played. The is_string test precedes get, which throws on
    // another type.
    Platform::Random check(0);
    if (!document.contains("random") || !document["random"].is_string() ||
        !check.Restore(document["random"].get<std::string>())) {
        error = fmt::format("{}: /random: must be the random generator's state as the soak wrote it.",
                            file.string());
        return std::nullopt;
    }
    snapshot.randomState = document["random"].get<std::string>();
    return snapshot;
}

}  // namespace Tollmere::App
