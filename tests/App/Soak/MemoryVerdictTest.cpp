#include "App/Soak/MemoryVerdict.h"

#include <gtest/gtest.h>

namespace Tollmere::Testing {
namespace {

// Exactly the allowed growth passes, a byte more fails; shrinking always passes; without a
// baseline there is nothing to pass.
TEST(MemoryVerdict, TheEndMayBeAtMostTheAllowedShareAboveTheBaseline) {
    struct Case {
        std::uint64_t baseline;
        std::uint64_t end;
        bool within;
    };
    const Case cases[] = {
        {100'000'000, 105'000'000, true}, {100'000'000, 105'000'001, false}, {100'000'000, 90'000'000, true},
        {100'000'000, 100'000'000, true}, {28'807'168, 31'000'000, false},   {0, 1, false},
    };
    for (const Case& c : cases) {
        const App::MemoryVerdict verdict = App::JudgeMemoryGrowth(c.baseline, c.end, 5);
        EXPECT_EQ(verdict.withinLimit, c.within) << c.baseline << " -> " << c.end;
        if (c.baseline > 0) {
            EXPECT_DOUBLE_EQ(verdict.ratio, static_cast<double>(c.end) / static_cast<double>(c.baseline));
        }
    }
}

}  // namespace
}  // namespace Tollmere::Testing
