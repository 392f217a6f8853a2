#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Content/LevelSolution.h"

namespace Tollmere::Content {

// A level layout's shipped solution (content/solutions/...), which the in-level hint shows. Read
// from its file the first time it is asked for, once, whichever thread asks first: the main
// screen and the headless modes never need one, and reading them all was half of the content's
// loading. Copies share what was read.
class ShippedSolution {
public:
    // None and no fault: a layout never given one.
    ShippedSolution() = default;
    // Known already: a made level's proof, or a test's stand-in.
    explicit ShippedSolution(std::optional<LevelSolution> solution, std::string fault = {});
    // Read from `file` when first asked for.
    static ShippedSolution FromFile(std::filesystem::path file);

    // Empty, with Fault saying why, when the file is missing or not a solution.
    const std::optional<LevelSolution>& Get() const;
    // A sentence naming the file; empty when there is a solution.
    const std::string& Fault() const;

private:
    struct State;
    const State& Read() const;

    std::shared_ptr<State> _state;
};

}  // namespace Tollmere::Content
