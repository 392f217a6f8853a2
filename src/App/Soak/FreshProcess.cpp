#include "App/Soak/FreshProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "App/StopSignals.h"

extern char** environ;

namespace Tollmere::App {

FreshProcessRun RunThisProgramAgain(const std::vector<std::string>& arguments) {
    FreshProcessRun run;
    int pipeEnds[2];
    // Closed on exec, so that a child started at the same time from another thread does not
    // inherit this pipe and hold it open; the dup2 below gives the child its own copy.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.output = std::string("no pipe for the child: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);

    const std::string program = "/proc/self/exe";
    std::vector<std::string> words{"tollmere"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        run.output = std::string("the child did not start: ") + std::strerror(spawned);
        return run;
    }
    run.started = true;
    std::array<char, 4096> buffer{};
    bool passedOn = false;
    for (;;) {
        // A stop signal reaches only this process (a SIGTERM from a service manager, say): it
        // is passed on, and the child ends at its next frame or play.
        if (StopSignals::Requested() && !passedOn) {
            kill(child, SIGTERM);
            passedOn = true;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (poll(&readable, 1, 100) == 0) {
            continue;
        }
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got > 0) {
            run.output.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<FreshProcessRun> RunThisProgramAgain(const std::vector<std::vector<std::string>>& runs,
                                                 std::size_t atOnce) {
    std::vector<FreshProcessRun> results(runs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t at = next++; at < runs.size() && !StopSignals::Requested(); at = next++) {
            results[at] = RunThisProgramAgain(runs[at]);
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < std::min(std::max<std::size_t>(atOnce, 1), runs.size()); ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return results;
}

}  // namespace Tollmere::App
