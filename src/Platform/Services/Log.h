#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tollmere::Platform {

// How much a line matters. Info is the game's running commentary; a warning is bad data or a
// missing device the game works around; an error is something the player loses (progress that
// is not saved).
enum class LogLevel { Info, Warning, Error };

// "info", "warning", "error": the names the driver's `log` answer and the log file use.
const char* LogLevelName(LogLevel level);

// The engine log. The game's diagnostic lines go here; the driver pages through them by index,
// a player's run keeps them in a file of its data folder, and --verbose echoes them to stderr.
// Nothing in the game depends on what is logged.
class Log {
public:
    Log();
    ~Log();
    Log(Log&&) noexcept;
    Log& operator=(Log&&) noexcept;

    struct Line {
        std::uint64_t index = 0;
        std::uint64_t frame = 0;
        LogLevel level = LogLevel::Info;
        std::string text;
    };

    // An info line.
    void Write(std::string text) { Add(LogLevel::Info, std::move(text)); }
    // A line the player should see too (no sound device, say): also on stderr when warnings
    // are echoed.
    void Warn(std::string text) { Add(LogLevel::Warning, std::move(text)); }
    // A loss the player should know of; on stderr as warnings are.
    void Error(std::string text) { Add(LogLevel::Error, std::move(text)); }

    // The frame stamped on lines written from now on; the engine sets it at the start of a frame.
    void SetFrame(std::uint64_t frame) { _frame = frame; }
    void SetEchoToStderr(bool echo) { _echo = echo; }
    void SetWarningsToStderr(bool echo) { _echoWarnings = echo; }
    // From now on every line also goes to this file, which starts empty: it holds the current
    // run's lines. False, with the log left as it was, when the file cannot be written.
    [[nodiscard]] bool WriteToFile(const std::filesystem::path& file);

    // Lines with index >= since, oldest first. Only the newest lines are kept, so a reader that
    // fell far behind sees a gap in the indices rather than unbounded memory use.
    std::vector<Line> LinesSince(std::uint64_t since) const;
    std::uint64_t NextIndex() const { return _nextIndex; }
    bool Contains(const std::string& fragment) const;

    // Some hundreds of levels' worth: a driver that reads between its commands misses nothing,
    // and a session that runs for hours holds a few hundred kilobytes of lines, not megabytes.
    static constexpr std::size_t kKeptLines = 4000;
    // The log file ends after this many lines (some megabytes), with a line that says so: a run
    // that logs without end must not fill the disk.
    static constexpr std::uint64_t kMostFileLines = 100'000;

private:
    void Add(LogLevel level, std::string text);

    std::deque<Line> _lines;
    std::uint64_t _nextIndex = 0;
    std::uint64_t _frame = 0;
    bool _echo = false;
    bool _echoWarnings = false;
    std::unique_ptr<std::ofstream> _file;
    std::uint64_t _fileLines = 0;
};

}  // namespace Tollmere::Platform
