#pragma once

#include <cstdint>

namespace Tollmere::App {

// A soak's verdict on its memory: the resident memory at the end may be at most
// `allowedGrowthPercent` above the baseline it is measured against.
struct MemoryVerdict {
    bool withinLimit = false;  // false too when there is no baseline to judge against
    double ratio = 0.0;        // end / baseline
};

MemoryVerdict JudgeMemoryGrowth(std::uint64_t baselineBytes, std::uint64_t endBytes,
                                std::uint64_t allowedGrowthPercent = 5);

}  // namespace Tollmere::App
