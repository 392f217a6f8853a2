#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Store/SettingsStore.h"

namespace Tollmere::App {

// A recording is read whole; a file far beyond what an evening of play writes is refused, and
// the recorder stops at the same size.
constexpr std::uintmax_t kLargestRecording = 256ull * 1024 * 1024;

// One input as the game received it, before frame `frame` (the number of frames run by then).
struct RecordedInput {
    enum class Kind { Pointer, Screen, DriverLine };
    Kind kind = Kind::Pointer;
    std::uint64_t frame = 0;
    glm::vec2 position{0.0f};  // Pointer: engine pixels
    bool down = false;         // Pointer: the button held
    glm::ivec2 screen{0};      // Screen: the drawable size in pixels
    std::string line;          // DriverLine: the command line as read
};

// Everything a run took from outside, and the hash it ended on: enough to play it again.
struct InputRecording {
    static constexpr int kVersion = 1;
    std::string mode = "window";  // "window" (pointer and screen) or "driver" (command lines)
    std::uint64_t seed = 1;
    double clockStart = 0.0;                // the wall clock at the first frame, seconds since the epoch
    std::optional<int> level;               // the window's --level
    Platform::SettingsStore::Values store;  // the saved values as the run found them
    std::vector<RecordedInput> inputs;
    std::uint64_t frames = 0;
    std::uint64_t hash = 0;
};

void WriteRecording(std::ostream& out, const InputRecording& recording);
std::string RecordingToJson(const InputRecording& recording);

// Reads a recording file through the checked JSON reader. Empty, with `error` set to a sentence
// that names the file and the field, when it cannot be read or is not a recording. The inputs
// are taken out as the text is parsed, so reading costs little more than the file and its
// inputs; `rest`, when given, receives the other fields of the document.
std::optional<InputRecording> ReadRecording(const std::filesystem::path& file, std::string& error,
                                            nlohmann::json* rest = nullptr);

// Collects a run's inputs as the session sees them; the session calls it.
class InputRecorder {
public:
    // `mostBytes`: the recording stops there; a replay reads no more (tests give less).
    InputRecorder(std::filesystem::path file, std::string mode, std::optional<int> level,
                  std::uintmax_t mostBytes = kLargestRecording);

    void Begin(std::uint64_t seed, double clockStart, Platform::SettingsStore::Values store);
    void PointerFed(glm::vec2 position, bool down);
    // False, and not recorded, when the line would take the recording past its limit: the
    // driver must not run it, and ends.
    bool DriverLine(std::string_view line);
    // At the start of every frame, with the screen size the frame will use.
    void FrameStarting(glm::ivec2 screen);
    // The recording is at its limit: the window stops before another turn, the driver before
    // another line.
    bool IsFull() const;
    // Says so, naming the file and the limit.
    std::string FullSentence() const;

    // Writes the file with the final hash; false, with `error`, when it cannot be written. The
    // file is replaced only by a whole recording.
    bool Finish(std::uint64_t hash, std::string& error);

    const InputRecording& Recording() const { return _recording; }
    const std::filesystem::path& File() const { return _file; }

private:
    bool Add(RecordedInput input, bool mayRefuse);

    std::filesystem::path _file;
    std::uintmax_t _mostBytes;
    InputRecording _recording;
    std::optional<glm::ivec2> _screen;
    std::uintmax_t _bytes = 0;  // the file's size if it were written now, less what frames and hash add
    bool _overflowed = false;
};

}  // namespace Tollmere::App
