#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "Platform/Services/Clock.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"

namespace Tollmere::Platform {

// The shipped backend: one JSON object per line in `analytics.jsonl` in the data directory, for
// example {"call":"levelStarted","level":3,"time":"2025-01-31 18:04:05"} (local time). Lines are
// appended to what earlier runs wrote. Once the file has reached `rotateBytes` it becomes
// `analytics.1.jsonl` (replacing an older one) and a new file starts, so a phone played for years
// keeps at most two files' worth. A file that cannot be written costs one log line and the game
// goes on; later calls keep trying, quietly.
class FilePublisherSdk : public PublisherSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPreviousFileName = "analytics.1.jsonl";
    // Some ten thousand lines: years of play for one player.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    // The clock and log must outlive this object.
    FilePublisherSdk(const std::filesystem::path& dataDirectory, const Clock& clock, Log& log,
                     std::uintmax_t rotateBytes = kRotateBytes);

    void Initialise() override;
    void LevelStarted(std::int64_t level) override;
    void LevelCompleted(std::int64_t level) override;
    void LevelFailed(std::int64_t level) override;

    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    void Append(const char* call, std::optional<std::int64_t> level);
    void ReportFailure(const char* reason);
    void RotateIfFull();

    std::filesystem::path _filePath;
    std::filesystem::path _previousFilePath;
    std::uintmax_t _rotateBytes;
    const Clock& _clock;
    Log& _log;
    bool _reportedFailure = false;
    bool _reportedRotation = false;
};

}  // namespace Tollmere::Platform
