#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::Testing {

// A `tollmere driver` child process (or any other mode) with its stdin and stdout on pipes:
// write a command line, read the answer line. Reads give up after a generous time so a hung driver fails the
// test instead of hanging it; the game itself runs on its own frame clock.
class DriverProcess {
public:
    // Which of the child's outputs ReadLine reads; the other goes to /dev/null when it is
    // stderr that is read (the other modes write their log there).
    enum class Reads { StandardOutput, StandardError };

    explicit DriverProcess(const std::vector<std::string>& arguments, Reads reads = Reads::StandardOutput);
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The next line the driver printed, without newline; empty at end of output.
    std::optional<std::string> ReadLine();
    // Writes the line and a newline, then reads the answer.
    std::optional<std::string> Send(const std::string& line);
    void Write(const std::string& text);
    // Sends SIGTERM, as a system shutting down would.
    void Terminate();
    // Waits until the child has its own handler for `signal` in place (it would die of the
    // signal before that); false when that did not happen within the read timeout.
    bool WaitForHandlerOf(int signal);
    // Sends SIGINT, as Ctrl-C in a terminal would.
    void Interrupt();
    // Ends the driver at once, with no chance to save anything, and waits for it.
    void Kill();
    // Closes the driver's input: the end of input.
    void CloseInput();
    // Waits for the driver to end; its exit code, or -1 when it was killed by a signal.
    int Wait();

private:
    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _pending;
    bool _waited = false;
    int _exitCode = -1;
};

// A fresh directory under the test temporary directory, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Tollmere::Testing
