/*
 * Checks that a line renderer's point list keeps its length and contents when given a bad count or
 * index. Refused calls leave a log line, which the tests look for alongside the unchanged points.
 */
#include "Platform/Render/LineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

using LineRendererTest = Testing::EngineFixture;

TEST_F(LineRendererTest, CountsAndIndicesOutsideTheLineAreRefusedWithoutChangingIt) {
    LineRenderer* line = nullptr;
    Build([&](Scene& scene) { line = &scene.CreateObject("Route").AddComponent<LineRenderer>(); });

    line->SetPositionCount(3);
    EXPECT_EQ(line->Positions(), (std::vector<glm::vec3>(3, glm::vec3(0.0f))));
    line->SetPosition(0, {1, 0, 1});
    line->SetPosition(2, {3, 0, 3});

    // Index 3 is the first one past the end of three points. A refused read gives the origin, and
    // the read and the write each add one log entry, hence the 2.
    for (int outside : {-1, 3, 1000}) {
        SCOPED_TRACE(outside);
        const std::uint64_t before = log.NextIndex();
        line->SetPosition(outside, {9, 9, 9});
        EXPECT_EQ(line->GetPosition(outside), glm::vec3(0.0f));
        EXPECT_EQ(log.NextIndex(), before + 2) << "both refusals are logged";
    }
    EXPECT_TRUE(log.Contains("Line renderer of \"Route\": SetPosition index 3 is outside the 3 positions"));
    EXPECT_EQ(line->Positions(), (std::vector<glm::vec3>{{1, 0, 1}, {0, 0, 0}, {3, 0, 3}}));

    line->SetPositionCount(-2);
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_TRUE(log.Contains("position count -2 is negative; it stays 3."));

    // Shrinking keeps the first points; growing again adds points at the origin, not old ones.
    line->SetPositionCount(1);
    // Points 1 and 2 must come back as zero; a leftover (3, 0, 3) would show here.
    line->SetPositionCount(3);
    EXPECT_EQ(line->Positions(), (std::vector<glm::vec3>{{1, 0, 1}, {0, 0, 0}, {0, 0, 0}}));
    line->SetPositionCount(0);
    EXPECT_EQ(line->PositionCount(), 0);
}

}  // namespace
}  // namespace Tollmere::Platform
