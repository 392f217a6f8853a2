#pragma once

namespace Tollmere::Platform {

// The shape of a tween's progress over time. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InElastic,
    OutElastic,
};

// Maps linear progress t to eased progress. t is clamped to [0, 1], and every ease gives exactly
// 0 at 0 and exactly 1 at 1, so a tween always lands on its end value. Back and elastic eases
// leave [0, 1] in between (OutBack overshoots by about 10 %).
float Evaluate(Ease ease, float t);

}  // namespace Tollmere::Platform
