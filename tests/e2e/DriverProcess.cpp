/*
 * Starts the game binary as a child process with pipes on its standard streams, so that a test can
 * talk to it line by line. Commands go out through Write, and ReadLine gathers output in _pending
 * and cuts it into lines; Send pairs the two, so it relies on one answer line per command. Wait
 * reaps the child once and keeps its exit code, which lets Kill, the destructor and the test share
 * it.
 */
#include "DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

namespace {
constexpr int kReadTimeoutMilliseconds = 60'000;
}

DriverProcess::DriverProcess(const std::vector<std::string>& arguments, Reads reads) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec leaves the child just the copies made by dup2. Without it the child would hold
    // the write end of its own input, and CloseInput would never bring it an end of input.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        throw std::runtime_error("could not make pipes for the driver");
    }
    std::vector<std::string> argv = {GameBinary()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    _pid = fork();
    if (_pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        if (reads == Reads::StandardOutput) {
            dup2(fromChild[1], STDOUT_FILENO);
        } else {
            dup2(fromChild[1], STDERR_FILENO);
            const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(nowhere, STDOUT_FILENO);
        }
        std::vector<char*> pointers;
        for (std::string& argument : argv) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        // Reached when execv fails; _exit skips the exit handlers and stream buffers inherited
        // from the test process.
        _exit(127);
    }
    // The parent lets go of the child's ends: with fromChild[1] still open here, read would not
    // report the end of output after the child has ended.
    close(toChild[0]);
    close(fromChild[1]);
    _input = toChild[1];
    _output = fromChild[0];
    // The test writes to a driver that may have ended; that must fail the test, not kill it.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    CloseInput();
    if (!_waited && _pid > 0) {
        kill(_pid, SIGKILL);
        Wait();
    }
    if (_output >= 0) {
        close(_output);
    }
}

bool DriverProcess::WaitForHandlerOf(int signal) {
    const std::string status = "/proc/" + std::to_string(_pid) + "/status";
    for (int waited = 0; waited < kReadTimeoutMilliseconds; ++waited) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("SigCgt:", 0) == 0) {
                // The mask is hexadecimal with signal n at bit n - 1: SIGTERM, 15, is bit 14, so a
                // mask of 4000 has it caught.
                const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
                if ((caught >> (signal - 1)) & 1ull) {
                    return true;
                }
            }
        }
        usleep(1000);
    }
    return false;
}

std::optional<std::string> DriverProcess::ReadLine() {
    for (;;) {
        // One read may bring several lines or part of one: after "a\nb" this call returns "a", and
        // "b" waits in _pending for its newline.
        const auto newline = _pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            return line;
        }
        pollfd readable{_output, POLLIN, 0};
        const int ready = poll(&readable, 1, kReadTimeoutMilliseconds);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[65536];
        const ssize_t count = read(_output, chunk, sizeof chunk);
        if (count <= 0) {
            return std::nullopt;
        }
        _pending.append(chunk, static_cast<std::size_t>(count));
    }
}

void DriverProcess::Write(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may take less than was offered, so each round carries on from the first unwritten
        // byte.
        const ssize_t count = write(_input, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        written += static_cast<std::size_t>(count);
    }
}

std::optional<std::string> DriverProcess::Send(const std::string& line) {
    Write(line + "\n");
    return ReadLine();
}

void DriverProcess::Terminate() {
    kill(_pid, SIGTERM);
}

void DriverProcess::Interrupt() {
    kill(_pid, SIGINT);
}

void DriverProcess::Kill() {
    kill(_pid, SIGKILL);
    Wait();
}

void DriverProcess::CloseInput() {
    if (_input >= 0) {
        close(_input);
        _input = -1;
    }
}

int DriverProcess::Wait() {
    if (!_waited) {
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _waited = true;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return _exitCode;
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tollmere-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not make a temporary directory");
    }
    _path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Tollmere::Testing
