// From launch to the first drawn frame of the main screen: runs the real binary in its window
// mode (offscreen video, dummy audio) with a flag that quits once that frame is on the screen,
// and times the whole process, quitting included.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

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
                                data.string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not start and quit cleanly");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_LaunchToFirstMainScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
