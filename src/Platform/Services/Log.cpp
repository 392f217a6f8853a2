/*
 * Numbers each line, stamps it with the current frame and keeps the newest in memory, after
 * passing it to stderr and the log file as the settings ask. Write, Warn and Error all end in Add,
 * so the index order is the order of the calls.
 */
#include "Platform/Services/Log.h"

#include <cstdio>
#include <fstream>

namespace Tollmere::Platform {

// Defaulted here because the header only declares std::ofstream, and destroying the unique_ptr
// needs the full type.
Log::Log() = default;
Log::~Log() = default;
Log::Log(Log&&) noexcept = default;
Log& Log::operator=(Log&&) noexcept = default;

bool Log::WriteToFile(const std::filesystem::path& file) {
    // Opened into a local first, so a failure leaves a file already in use, and its line count,
    // untouched.
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*stream) {
        return false;
    }
    _file = std::move(stream);
    _fileLines = 0;
    return true;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Info lines read as they always have; the others say what they are, in the file and on stderr.
void Log::Add(LogLevel level, std::string text) {
    const bool marked = level != LogLevel::Info;
    const bool echo = _echo || (marked && _echoWarnings);
    if (echo || _file) {
        const std::string shown = marked ? std::string(LogLevelName(level)) + ": " + text : text;
        if (echo) {
            std::fprintf(stderr, "%s\n", shown.c_str());
        }
        if (_file) {
            // Flushed line by line: the lines before a crash are the ones worth reading.
            *_file << shown << '\n';
            // The closing notice needs no flush: the reset destroys the stream, which writes out
            // and closes the file.
            if (++_fileLines == kMostFileLines) {
                *_file << "The log file ends here, after " << kMostFileLines
                       << " lines; the rest went to the log only.\n";
                _file.reset();
            } else {
                *_file << std::flush;
            }
        }
    }
    // The text is moved from here, so this must follow the output above. The index keeps counting
    // when old lines are dropped.
    _lines.push_back(Line{_nextIndex++, _frame, level, std::move(text)});
    if (_lines.size() > kKeptLines) {
        _lines.pop_front();
    }
}

std::vector<Log::Line> Log::LinesSince(std::uint64_t since) const {
    std::vector<Line> result;
    for (const Line& line : _lines) {
        if (line.index >= since) {
            result.push_back(line);
        }
    }
    return result;
}

bool Log::Contains(const std::string& fragment) const {
    for (const Line& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace Tollmere::Platform
