#include "App/Soak/MemoryVerdict.h"

namespace Tollmere::App {

MemoryVerdict JudgeMemoryGrowth(std::uint64_t baselineBytes, std::uint64_t endBytes,
                                std::uint64_t allowedGrowthPercent) {
    MemoryVerdict verdict;
    if (baselineBytes == 0) {
        return verdict;
    }
    verdict.ratio = static_cast<double>(endBytes) / static_cast<double>(baselineBytes);
    // In whole numbers, so that exactly the allowed growth passes: end * 100 <= base * (100 + p).
    // Resident sizes are far below 2^64 / 200.
    verdict.withinLimit = endBytes * 100 <= baselineBytes * (100 + allowedGrowthPercent);
    return verdict;
}

}  // namespace Tollmere::App
