#include "Platform/Services/FilePublisherSdk.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/Files/RegularFile.h"

#include "Platform/Services/DateText.h"

namespace Tollmere::Platform {

FilePublisherSdk::FilePublisherSdk(const std::filesystem::path& dataDirectory, const Clock& clock, Log& log,
                                   std::uintmax_t rotateBytes)
    : _filePath(dataDirectory / kFileName),
      _previousFilePath(dataDirectory / kPreviousFileName),
      _rotateBytes(rotateBytes),
      _clock(clock),
      _log(log) {
    // Usually made already by the settings store; a failure shows at the first call.
    std::error_code ignored;
    std::filesystem::create_directories(dataDirectory, ignored);
}

void FilePublisherSdk::Initialise() {
    Append(kSdkInitialise, std::nullopt);
}

void FilePublisherSdk::LevelStarted(std::int64_t level) {
    Append(kSdkLevelStarted, level);
}

void FilePublisherSdk::LevelCompleted(std::int64_t level) {
    Append(kSdkLevelCompleted, level);
}

void FilePublisherSdk::LevelFailed(std::int64_t level) {
    Append(kSdkLevelFailed, level);
}

void FilePublisherSdk::ReportFailure(const char* reason) {
    if (_reportedFailure) {
        return;
    }
    _reportedFailure = true;
    _log.Warn(fmt::format("The analytics file {} cannot be written ({}), so analytics calls are dropped.",
                          _filePath.string(), reason));
}

// Only a regular file reaches here (CheckOutputFile), so its size is its length. A rename that
// fails leaves the file growing, which loses nothing; later calls try again, quietly.
void FilePublisherSdk::RotateIfFull() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_filePath, error);
    if (error || size < _rotateBytes) {
        return;
    }
    std::filesystem::rename(_filePath, _previousFilePath, error);
    if (error && !_reportedRotation) {
        _reportedRotation = true;
        _log.Warn(fmt::format("The analytics file {} could not be renamed to {} ({}), so it keeps growing.",
                              _filePath.string(), _previousFilePath.string(), error.message()));
    }
}

void FilePublisherSdk::Append(const char* call, std::optional<std::int64_t> level) {
    nlohmann::json line = {{"call", call}};
    if (level) {
        line["level"] = *level;
    }
    line["time"] = FormatDateTime(_clock.Now());

    // Opened per call: the calls are a handful per level, and a file that was unwritable a moment
    // ago (a full disk) may be writable now.
    // A pipe or a device put in its place would block or swallow the game's writes.
    if (const std::optional<std::string> problem = CheckOutputFile(_filePath)) {
        ReportFailure(problem->c_str());
        return;
    }
    RotateIfFull();
    std::ofstream file(_filePath, std::ios::app | std::ios::binary);
    if (!file) {
        ReportFailure(std::strerror(errno));
        return;
    }
    file << line.dump() << '\n';
    file.flush();
    if (!file) {
        ReportFailure("the write failed");
    }
}

}  // namespace Tollmere::Platform
