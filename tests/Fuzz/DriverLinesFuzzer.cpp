#include <memory>
#include <string>
#include <string_view>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/Driver.h"
#include "App/Driver/GameFeatures.h"
#include "App/Driver/SignalRecorder.h"
#include "App/GameSession.h"
#include "Content/GameContent.h"
#include "FuzzHarnesses.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Services/DateText.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Fuzz {

namespace {

// What one input may ask for, so that an execution stays a few milliseconds: a line that asks
// for more is still read and checked as JSON, only not run. The driver's own limits (a million
// frames a command) are far above what a fuzzer can afford per input.
constexpr std::int64_t kMostFramesPerLine = 240;
constexpr std::size_t kMostPathPoints = 120;
constexpr int kMostLines = 64;

const Content::GameContent& Content() {
    static const Content::GameContent content = [] {
        Content::GameContent loaded;
        Content::LoadGameContent(Testing::SourceContentDir(), loaded);
        return loaded;
    }();
    return content;
}

bool WithinBudget(std::string_view line) {
    App::Json command;
    Platform::JsonProblem problem;
    if (!Platform::ReadJson(line, command, problem) || !command.is_object()) {
        return true;  // refused before anything runs
    }
    for (const char* field : {"frames", "seconds"}) {
        const auto found = command.find(field);
        if (found != command.end() && found->is_number()) {
            const double asked = found->get<double>() * (std::string_view(field) == "seconds" ? 60.0 : 1.0);
            if (!(asked <= static_cast<double>(kMostFramesPerLine))) {
                return false;
            }
        }
    }
    const auto path = command.find("path");
    return path == command.end() || !path->is_array() || path->size() <= kMostPathPoints;
}

}  // namespace

int DriverLines(const std::uint8_t* data, std::size_t size) {
    App::SessionOptions options;
    options.content = Content();
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = Platform::ParseDateTime("2026-01-01 12:00:00");
    App::SignalRecorder signals;
    App::GameSession session(std::move(options));
    App::DriverRegistry registry;
    App::RegisterBuiltInCommands(registry);
    App::RegisterGameFeatures(registry);
    App::Driver driver(session, signals, registry);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; lines < kMostLines && start <= input.size() && !driver.HasQuit(); ++lines) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        if (WithinBudget(line)) {
            const std::optional<std::string> answer = driver.HandleLine(line);
            // Every answer is one JSON object that says whether it worked.
            if (answer) {
                App::Json parsed;
                Platform::JsonProblem problem;
                if (!Platform::ReadJson(*answer, parsed, problem) || !parsed.is_object() ||
                    !parsed.contains("ok")) {
                    __builtin_trap();
                }
            }
        }
        start = end + 1;
    }
    driver.Quit();
    return 0;
}

}  // namespace Tollmere::Fuzz

TOLLMERE_FUZZ_ENTRY(DriverLines)
