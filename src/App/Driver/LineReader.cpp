/*
 * Cuts a stream of bytes into lines. Next looks for a newline in the buffer and calls Fill for
 * more when there is none. _start marks the first byte not yet handed out; Fill moves that byte to
 * the front. After the end or a stop nothing more is read, but complete lines already buffered are
 * still returned.
 */
#include "App/Driver/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace Tollmere::App {

bool LineReader::Fill() {
    if (_ended || _stopRequested) {
        return false;
    }
    // Drop what was handed out already, so the buffer holds at most one partial line.
    _buffer.erase(0, _start);
    _start = 0;
    char chunk[65536];
    for (;;) {
        pollfd readable{_fileDescriptor, POLLIN, 0};
        // Waits without a time limit. A stop signal interrupts the call and ends the input; any
        // other interruption starts the wait again.
        if (ppoll(&readable, 1, nullptr, &_waitMask) < 0) {
            if (errno == EINTR && !_stopRequested) {
                continue;
            }
            _ended = true;
            return false;
        }
        const ssize_t count = ::read(_fileDescriptor, chunk, sizeof chunk);
        if (count > 0) {
            _buffer.append(chunk, static_cast<std::size_t>(count));
            return true;
        }
        if (count < 0 && errno == EINTR && !_stopRequested) {
            continue;
        }
        _ended = true;
        return false;
    }
}

LineReader::Result LineReader::Next(std::string& line) {
    bool skipping = false;  // inside a line that is already too long
    std::size_t searchFrom = _start;
    for (;;) {
        const std::size_t newline = _buffer.find('\n', searchFrom);
        if (newline != std::string::npos) {
            const std::size_t length = newline - _start;
            const bool tooLong = skipping || length > kMaxLineBytes;
            if (!tooLong) {
                line.assign(_buffer, _start, length);
            }
            _start = newline + 1;
            return tooLong ? Result::TooLong : Result::Line;
        }
        // Discards the over-long line piece by piece; skipping remembers it until its newline
        // arrives.
        if (_buffer.size() - _start > kMaxLineBytes) {
            skipping = true;
            _start = _buffer.size();
        }
        // Bytes already searched are not searched again: with 30 bytes buffered and _start at 10,
        // the search resumes at 20 after Fill.
        searchFrom = _buffer.size();
        const std::size_t kept = _start;
        if (!Fill()) {
            if (skipping) {
                return Result::TooLong;
            }
            if (_buffer.size() > _start && !_stopRequested) {
                line.assign(_buffer, _start, std::string::npos);
                _start = _buffer.size();
                return Result::Line;
            }
            return Result::End;
        }
        // Fill moved the unread part to the front of the buffer.
        searchFrom -= kept;
    }
}

}  // namespace Tollmere::App
