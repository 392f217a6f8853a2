#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace Tollmere::App {

// Reads newline-ended lines from a file descriptor, with a bound on a line's length so that no
// input can make the driver hold unbounded memory. A read interrupted by a signal returns End
// when the stop flag is set, so SIGTERM ends the driver as the end of input does.
class LineReader {
public:
    enum class Result { Line, TooLong, End };

    LineReader(int fileDescriptor, const std::atomic<bool>& stopRequested)
        : _fileDescriptor(fileDescriptor), _stopRequested(stopRequested) {}

    // Line: `line` holds it without its newline. TooLong: the whole over-long line was skipped.
    // End: end of input (a last line without newline is still returned first), or a stop.
    Result Next(std::string& line);

    static constexpr std::size_t kMaxLineBytes = 4 * 1024 * 1024;

private:
    bool Fill();

    int _fileDescriptor;
    const std::atomic<bool>& _stopRequested;
    std::string _buffer;
    std::size_t _start = 0;
    bool _ended = false;
};

}  // namespace Tollmere::App
