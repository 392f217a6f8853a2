#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Platform/Services/Random.h"
#include "Platform/UI/RectTransform.h"
#include "TweenFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

using TweenKindsTest = TweenFixture;

// Every kind lands exactly on its end value and leaves the rest of the target alone.
TEST_F(TweenKindsTest, EachKindEndsExactlyOnItsValue) {
    struct Case {
        const char* name;
        std::function<void(Transform&, RectTransform&)> start;
        std::function<glm::vec3(Transform&, RectTransform&)> read;
        glm::vec3 expected;
    };
    const glm::vec3 origin(1.0f, 2.0f, 3.0f);
    const Case cases[] = {
        {"move",
         [](Transform& t, RectTransform&) {
             Tweens::Move(t, {0.1f, -7.3f, 4.4f}, 0.4f);
         },
         [](Transform& t, RectTransform&) { return t.Position(); },
         {0.1f, -7.3f, 4.4f}},
        {"relative local move",
         [](Transform& t, RectTransform&) {
             Tweens::LocalMove(t, {0.5f, 0, -1}, 0.4f).SetRelative();
         },
         [](Transform& t, RectTransform&) { return t.LocalPosition(); }, origin + glm::vec3(0.5f, 0, -1)},
        {"local y keeps x and z",
         [](Transform& t, RectTransform&) { Tweens::LocalMoveY(t, -0.7f, 0.4f); },
         [](Transform& t, RectTransform&) { return t.LocalPosition(); },
         {1.0f, -0.7f, 3.0f}},
        {"relative local y",
         [](Transform& t, RectTransform&) { Tweens::LocalMoveY(t, 3.0f, 0.4f).SetRelative(); },
         [](Transform& t, RectTransform&) { return t.LocalPosition(); },
         {1.0f, 5.0f, 3.0f}},
        {"scale",
         [](Transform& t, RectTransform&) {
             Tweens::Scale(t, {1, 1, 0}, 0.4f).SetEase(Ease::OutBack);
         },
         [](Transform& t, RectTransform&) { return t.LocalScale(); },
         {1, 1, 0}},
        {"anchored position",
         [](Transform&, RectTransform& r) {
             Tweens::AnchorPos(r, {250.5f, -301.0f}, 0.4f).SetEase(Ease::InBack);
         },
         [](Transform&, RectTransform& r) { return glm::vec3(r.anchoredPosition, 0); },
         {250.5f, -301.0f, 0}},
        {"anchored y keeps x",
         [](Transform&, RectTransform& r) { Tweens::AnchorPosY(r, -138.0f, 0.4f).SetEase(Ease::OutBack); },
         [](Transform&, RectTransform& r) { return glm::vec3(r.anchoredPosition, 0); },
         {40.0f, -138.0f, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& object = MakeObject(test.name, origin);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = {40.0f, -50.0f};
        test.start(object.GetTransform(), rect);
        RunFrames(12);
        const glm::vec3 midway = test.read(object.GetTransform(), rect);
        EXPECT_NE(midway, test.expected);
        RunFrames(12);
        EXPECT_EQ(test.read(object.GetTransform(), rect), test.expected);
    }
}

TEST_F(TweenKindsTest, AJumpArcsOverTheStraightMoveAndLandsExactlyOnItsTarget) {
    struct Case {
        bool local;
        int jumps;
    };
    for (const Case test : {Case{false, 1}, Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(testing::Message() << (test.local ? "local" : "world") << " " << test.jumps);
        Transform& passenger = MakeTransform("passenger");
        Transform& wagon = MakeTransform("wagon", {10.0f, 0.0f, 0.0f});
        if (test.local) {
            passenger.SetParent(&wagon, false);
        }
        const glm::vec3 target(0.37f, 0.25f, -1.13f);
        if (test.local) {
            Tweens::LocalJump(passenger, target, 1.5f, test.jumps, 1.0f).SetEase(Ease::Linear);
        } else {
            Tweens::Jump(passenger, target, 1.5f, test.jumps, 1.0f).SetEase(Ease::Linear);
        }
        // Height above the straight line from y 0 to 0.25.
        RunFrames(15);
        const float quarter = passenger.LocalPosition().y - 0.25f * 0.25f;
        // The wagon moves on under a local jump; the passenger lands on its seat all the same.
        wagon.SetLocalPosition({12.0f, 1.0f, 0.0f});
        RunFrames(15);
        const float half = passenger.LocalPosition().y - 0.5f * 0.25f;
        RunFrames(30);
        if (test.jumps == 1) {
            EXPECT_NEAR(quarter, 1.5f * 0.75f, 1e-3f);  // 4 h p (1 - p) at p = 1/4
            EXPECT_NEAR(half, 1.5f, 1e-3f);
        } else {
            EXPECT_NEAR(quarter, 1.5f, 1e-3f);  // the top of the first of two jumps
            EXPECT_NEAR(half, 0.0f, 1e-3f);     // the landing in between
        }
        EXPECT_EQ(passenger.LocalPosition(), target);
    }
}

TEST_F(TweenKindsTest, AShakeTurnsTheRotationAndPutsItBackExactly) {
    Transform& camera = MakeTransform("camera");
    auto shake = [&](glm::quat start) {
        random = Random{1};  // the same seed gives the same shake: recorded runs repeat
        camera.SetLocalRotation(start);
        start = camera.LocalRotation();  // as the transform keeps it
        std::vector<glm::quat> path;
        int completions = 0;
        Tweens::ShakeRotation(camera, 0.5f, 5.0f, 10, 100.0f, true)
            .OnUpdate(camera, [&] { path.push_back(camera.LocalRotation()); })
            .OnComplete(camera, [&] { ++completions; });
        RunFrames(40);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(camera.LocalRotation(), start);  // bit for bit, not merely close
        return path;
    };
    // Many starting rotations: putting one back through a second normalisation would move about a
    // third of them by a rounding step.
    Random draw(7);
    for (int index = 0; index < 20; ++index) {
        SCOPED_TRACE(index);
        const glm::quat start = glm::normalize(glm::quat(draw.Range(-1.0f, 1.0f), draw.Range(-1.0f, 1.0f),
                                                         draw.Range(-1.0f, 1.0f), draw.Range(-1.0f, 1.0f)));
        const std::vector<glm::quat> first = shake(start);
        ASSERT_EQ(first.size(), 30u);
        float widest = 0.0f;
        for (const glm::quat& rotation : first) {
            widest = std::max(widest, glm::degrees(glm::angle(glm::inverse(start) * rotation)));
        }
        EXPECT_GT(widest, 2.0f);
        EXPECT_LT(widest, 5.0f * 1.8f);  // at most the strength about each of three axes at once
        EXPECT_EQ(shake(start), first);
    }
}

TEST_F(TweenKindsTest, AShakeWithoutRandomnessGoesStraightBackAndForthAndFades) {
    Transform& camera = MakeTransform("camera");
    std::vector<float> angles;
    // 10 segments over one second, about the x axis only.
    Tweens::ShakeRotation(camera, 1.0f, glm::vec3(6.0f, 0.0f, 0.0f), 10, 0.0f, true)
        .SetEase(Ease::Linear)
        .OnUpdate(camera,
                  [&] { angles.push_back(glm::degrees(glm::eulerAngles(camera.LocalRotation()).x)); });
    RunFrames(60);
    ASSERT_EQ(angles.size(), 60u);
    // Segment ends are at frames 6, 12, ...: the sign flips each time and the size falls off.
    float previous = 0.0f;
    for (int segment = 0; segment < 9; ++segment) {
        const float angle = angles[static_cast<std::size_t>(segment * 6 + 5)];
        if (segment > 0) {
            EXPECT_LT(angle * previous, 0.0f) << segment;
            EXPECT_LT(std::abs(angle), std::abs(previous)) << segment;
        }
        previous = angle;
    }
    EXPECT_EQ(angles.back(), 0.0f);
}

TEST_F(TweenKindsTest, AnIntCountRoundsTowardZeroAndStartsFromTheValueAtItsStart) {
    struct Case {
        int from;
        int to;
        int frames;
        int expected;
    };
    // Linear over one second: at frame 33 the count is 55 % of the way.
    const Case cases[] = {
        {0, 10, 33, 5}, {0, -10, 33, -5}, {-4, 6, 33, 1}, {100, 10, 33, 50}, {0, 10, 60, 10}, {7, -3, 60, -3},
    };
    const SceneObject& owner = MakeObject("counter");
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " to " << test.to << " frame " << test.frames);
        int value = 999;
        Tweens::To(
            owner, [&] { return value; }, [&](int shown) { value = shown; }, test.to, 1.0f)
            .SetEase(Ease::Linear);
        value = test.from;  // read when the tween starts, not when it is made
        RunFrames(test.frames);
        EXPECT_EQ(value, test.expected);
        RunFrames(60);
    }
}

TEST_F(TweenKindsTest, ARelativeIntCountEndsOnStartPlusTheGivenValue) {
    int money = 1250;
    std::vector<int> shown;
    Tweens::To(
        MakeObject("wallet"), [&] { return money; }, [&](int value) { shown.push_back(money = value); }, -250,
        0.5f)
        .SetRelative();
    RunFrames(30);
    EXPECT_EQ(money, 1000);
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
}

}  // namespace
}  // namespace Tollmere::Testing
