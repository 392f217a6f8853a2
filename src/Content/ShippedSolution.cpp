/*
 * Keeps a solution, or the reason there is none, in a state shared by copies. Get and Fault both
 * go through Read, so whichever is called first reads the file and both report the same outcome.
 */
#include "Content/ShippedSolution.h"

#include <mutex>

namespace Tollmere::Content {

struct ShippedSolution::State {
    std::filesystem::path file;  // empty when known from the start
    std::once_flag read;
    std::optional<LevelSolution> solution;
    std::string fault;
};

ShippedSolution::ShippedSolution(std::optional<LevelSolution> solution, std::string fault)
    : _state(std::make_shared<State>()) {
    _state->solution = std::move(solution);
    _state->fault = std::move(fault);
}

ShippedSolution ShippedSolution::FromFile(std::filesystem::path file) {
    ShippedSolution shipped;
    shipped._state = std::make_shared<State>();
    shipped._state->file = std::move(file);
    return shipped;
}

const ShippedSolution::State& ShippedSolution::Read() const {
    // Stands in for a default-made object, so that the references handed out outlive the call.
    static const State kNone;
    if (!_state) {
        return kNone;
    }
    if (!_state->file.empty()) {
        // Threads arriving meanwhile wait here until both fields are written.
        std::call_once(_state->read, [state = _state.get()] {
            state->solution = ReadLevelSolution(state->file, state->fault);
        });
    }
    return *_state;
}

const std::optional<LevelSolution>& ShippedSolution::Get() const {
    return Read().solution;
}

const std::string& ShippedSolution::Fault() const {
    return Read().fault;
}

}  // namespace Tollmere::Content
