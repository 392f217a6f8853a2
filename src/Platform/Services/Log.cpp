#include "Platform/Services/Log.h"

#include <cstdio>
#include <fstream>

namespace Tollmere::Platform {

Log::Log() = default;
Log::~Log() = default;
Log::Log(Log&&) noexcept = default;
Log& Log::operator=(Log&&) noexcept = default;

bool Log::WriteToFile(const std::filesystem::path& file) {
    auto stream = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*stream) {
        return false;
    }
    _file = std::move(stream);
    _fileLines = 0;
    return true;
}

void Log::Write(std::string text) {
    if (_echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    if (_file) {
        // Flushed line by line: the lines before a crash are the ones worth reading.
        *_file << text << '\n';
        if (++_fileLines == kMostFileLines) {
            *_file << "The log file ends here, after " << kMostFileLines
                   << " lines; the rest went to the log only.\n";
            _file.reset();
        } else {
            *_file << std::flush;
        }
    }
    _lines.push_back(Line{_nextIndex++, _frame, std::move(text)});
    if (_lines.size() > kKeptLines) {
        _lines.pop_front();
    }
}

void Log::Warn(std::string text) {
    if (_echoWarnings && !_echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    Write(std::move(text));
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
