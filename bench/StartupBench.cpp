// From launch to the first drawn frame of the main screen: runs the real binary in its window
// mode (offscreen video, dummy audio) with a flag that quits once that frame is on the screen.
// The time is the whole process, quitting included; `first_frame_ms` is from just before the
// launch to the moment the game says the frame was done (on the steady clock both share), the
// figure a player waits for.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path GameBinary() {
    if (const char* given = std::getenv("TOLLMERE_BINARY")) {
        return given;
    }
    // Benchmarks live in bench/ of the build tree; the game at its top.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "tollmere";
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_LaunchToFirstMainScreenFrame(benchmark::State& state) {
    const std::filesystem::path binary = GameBinary();
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError(("the game binary is not at " + binary.string()).c_str());
        return;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tollmere-startup-" + std::to_string(::getpid()));
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + binary.string() +
                                "' --exit-after-first-frame --content '" TOLLMERE_SOURCE_CONTENT_DIR
                                "' --data-dir '" +
                                data.string() + "' 2>/dev/null";
    double firstFrames = 0.0;
    for (auto _ : state) {
        const double launched = SteadySeconds();
        FILE* game = ::popen(command.c_str(), "r");
        double drawnAt = 0.0;
        bool said = false;
        char line[512];
        while (game && std::fgets(line, sizeof line, game)) {
            said = said || std::sscanf(line, "first frame at %lf", &drawnAt) == 1;
        }
        const int status = game ? ::pclose(game) : -1;
        if (!said || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not start, draw its first frame and quit cleanly");
            break;
        }
        firstFrames += drawnAt - launched;
    }
    state.counters["first_frame_ms"] =
        1e3 * firstFrames / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_LaunchToFirstMainScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
