/*
 * Keeps the newest lines in a bounded queue, each stamped with a running index and the current
 * frame.
 */
#include "Platform/Services/Log.h"

#include <cstdio>

namespace Tollmere::Platform {

void Log::Write(std::string text) {
    // Echoed first, because the text is moved into the queue below.
    if (_echo) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    _lines.push_back(Line{_nextIndex++, _frame, std::move(text)});
    // Indices are not reused: after 4001 writes the queue holds 1 to 4000.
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
