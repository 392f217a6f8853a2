#pragma once

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace Tollmere::App {

// Reads newline-ended lines from a file descriptor, with a bound on a line's length so that no
// input can make the driver hold unbounded memory. The caller keeps the stop signals blocked
// and gives the mask to wait under: they are let through only while the reader waits for input,
// so a SIGTERM can neither be lost between a check and a blocking read nor cut a frame short.
// A stop ends the input as its end does.
class LineReader {
public:
    enum class Result { Line, TooLong, End };

    LineReader(int fileDescriptor, const std::atomic<bool>& stopRequested, const sigset_t& waitMask)
        : _fileDescriptor(fileDescriptor), _stopRequested(stopRequested), _waitMask(waitMask) {}

    // Line: `line` holds it without its newline. TooLong: the whole over-long line was skipped.
    // End: end of input (a last line without newline is still returned first), or a stop.
    Result Next(std::string& line);

    static constexpr std::size_t kMaxLineBytes = 4 * 1024 * 1024;

private:
    bool Fill();

    int _fileDescriptor;
    const std::atomic<bool>& _stopRequested;
    sigset_t _waitMask;
    std::string _buffer;
    std::size_t _start = 0;
    bool _ended = false;
};

}  // namespace Tollmere::App
