/*
 * Feeds one input to two readers, first as an input recording and then as a level snapshot, and
 * traps when something accepted doesn't survive being written and read again. The input goes to
 * one scratch file that both readers open, and what they accepted is written to a second. Short
 * window recordings are also played, against game content loaded once per process.
 */
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "App/Replay/InputRecording.h"
#include "App/Replay/ReplayRun.h"
#include "App/Soak/LevelSnapshot.h"
#include "Content/GameContent.h"
#include "FuzzHarnesses.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Fuzz {

namespace {

namespace fs = std::filesystem;

// A window recording this short is played too: a few milliseconds of game per input.
constexpr std::uint64_t kMostFramesPlayed = 120;

// Made on first use and kept for the life of the process. The process id in the name keeps fuzzers
// running side by side from overwriting each other's files.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        // On Linux /dev/shm is held in memory, which spares the disk several writes per input. The
        // error code overload answers false instead of throwing where that folder doesn't exist.
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path made = base / ("tollmere-recording-fuzz-" + std::to_string(getpid()));
        fs::create_directories(made, error);
        return made;
    }();
    return folder;
}

// Loaded once and shared, since parsing the game content for every input would take up most of the
// fuzzing time.
const App::SessionOptions& Options() {
    static const App::SessionOptions options = [] {
        App::SessionOptions loaded;
        Content::LoadGameContent(Testing::SourceContentDir(), loaded.content);
        loaded.persistentStore = false;
        return loaded;
    }();
    return options;
}

// Compares only the member that the type selects, so leftovers in the other members don't count.
bool SameValue(const Platform::StoreValue& a, const Platform::StoreValue& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
        case Platform::StoreValueType::Int:
            return a.intValue == b.intValue;
        case Platform::StoreValueType::Float:
            // Compares bits, not numbers: a NaN that comes back unchanged counts as equal, while
            // 0.0 coming back as -0.0 counts as a difference.
            return std::memcmp(&a.floatValue, &b.floatValue, sizeof a.floatValue) == 0;
        case Platform::StoreValueType::Text:
            return a.textValue == b.textValue;
    }
    return false;
}

// The form of std::equal with both ends also refuses stores of different length. Entries are
// paired in iteration order.
bool SameStore(const Platform::SettingsStore::Values& a, const Platform::SettingsStore::Values& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && SameValue(x.second, y.second);
    });
}

// All six fields count whatever the kind, so one that the writer drops shows up as a difference.
bool SameInput(const App::RecordedInput& a, const App::RecordedInput& b) {
    return a.kind == b.kind && a.frame == b.frame && a.position == b.position && a.down == b.down &&
           a.screen == b.screen && a.line == b.line;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// reader opens it. Truncating keeps the tail of a longer earlier input from staying behind.
void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int RecordingFile(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "input.json";
    const fs::path again = Folder() / "again.json";
    Write(file, std::string_view(reinterpret_cast<const char*>(data), size));

    // A recording that reads is written so that it reads back the same, whatever its texts.
    std::string error;
    if (const std::optional<App::InputRecording> recording = App::ReadRecording(file, error)) {
        Write(again, App::RecordingToJson(*recording));
        std::string againError;
        const std::optional<App::InputRecording> back = App::ReadRecording(again, againError);
        // The test for an empty result comes first because the comparisons after it dereference
        // it.
        if (!back || back->mode != recording->mode || back->seed != recording->seed ||
            back->clockStart != recording->clockStart || back->level != recording->level ||
            back->frames != recording->frames || back->hash != recording->hash ||
            !SameStore(back->store, recording->store) ||
            !std::equal(back->inputs.begin(), back->inputs.end(), recording->inputs.begin(),
                        recording->inputs.end(), SameInput)) {
            // Ends the process at once, so libFuzzer keeps the input as a crash and the replay
            // test can't pass over it.
            __builtin_trap();
        }
        // The frame count comes from the input itself, so it is checked before playing; otherwise
        // a few bytes could ask for hours of game.
        if (recording->mode == "window" && recording->frames <= kMostFramesPlayed) {
            // Only that playing it cannot crash counts here; whether it matches is not the point.
            static_cast<void>(App::PlayRecording(Options(), *recording));
        }
    } else if (error.empty() || error.size() > 2000) {
        __builtin_trap();  // a refusal is one sentence that names the fault, not a copy of the input
    }

    // The same bytes as a soak's snapshot of a level.
    std::string snapshotError;
    // The input file still holds the original bytes, as the recording branch writes only to the
    // second file. Most inputs fail at least one of the two readers, and a refusal here is simply
    // accepted.
    if (const std::optional<App::LevelSnapshot> snapshot = App::ReadLevelSnapshot(file, snapshotError)) {
        std::string writeError;
        if (!App::WriteLevelSnapshot(again, *snapshot, writeError)) {
            __builtin_trap();
        }
        const std::optional<App::LevelSnapshot> back = App::ReadLevelSnapshot(again, snapshotError);
        if (!back || back->number != snapshot->number || back->seed != snapshot->seed ||
            back->randomState != snapshot->randomState || back->clock != snapshot->clock ||
            !SameStore(back->store, snapshot->store)) {
            __builtin_trap();
        }
    }
    return 0;
}

}  // namespace Tollmere::Fuzz

// Expands to nothing unless TOLLMERE_FUZZER_ENTRY is defined, which lets the replay test link
// several harnesses without duplicate entry points.
TOLLMERE_FUZZ_ENTRY(RecordingFile)
