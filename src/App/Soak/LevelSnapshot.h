#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Store/SettingsStore.h"

namespace Tollmere::App {

// Where a soak stood when the level scene was about to be built for one of its levels: all a
// fresh process needs to play that level as the soak did. The file is a recording without
// inputs (tollmere replay reads it too: the seed, the clock and the saved store) with two more
// fields, the level's place in the run and the random generator's state.
struct LevelSnapshot {
    std::uint64_t seed = 1;
    std::uint64_t number = 0;  // the level's place in the run, from 0
    double clock = 0.0;        // the wall clock, seconds since 1970
    std::string randomState;   // Platform::Random::State
    Platform::SettingsStore::Values store;
};

// False, with `error`, when the file cannot be written.
bool WriteLevelSnapshot(const std::filesystem::path& file, const LevelSnapshot& snapshot, std::string& error);

// Empty, with `error` naming the file and the field, when it is not a snapshot.
std::optional<LevelSnapshot> ReadLevelSnapshot(const std::filesystem::path& file, std::string& error);

}  // namespace Tollmere::App
