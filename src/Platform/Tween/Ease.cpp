/*
 * Turns linear progress into eased progress. Evaluate settles both ends itself and passes only
 * values strictly between 0 and 1 to Shape, which picks the formula and works in double precision.
 * Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "Platform/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Tollmere::Platform {

namespace {

constexpr double kPi = std::numbers::pi;
// The usual back overshoot: about 10 % past the end value.
constexpr double kBack = 1.70158;
// About 2.595. This overshoots by about 20 %, which the halving in InOutBack brings back to about
// 10 % of the whole.
constexpr double kBackInOut = kBack * 1.525;
// Radians per unit of 10 * t, so one full swing takes 0.3 of t.
constexpr double kElasticPeriod = 2.0 * kPi / 3.0;

// Four parabolas that meet at 1, each later one with a higher floor. For t = 0.5 the second
// applies: t becomes about -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double kScale = 7.5625;
    constexpr double kSpan = 2.75;
    if (t < 1.0 / kSpan) {
        return kScale * t * t;
    }
    if (t < 2.0 / kSpan) {
        t -= 1.5 / kSpan;
        return kScale * t * t + 0.75;
    }
    if (t < 2.5 / kSpan) {
        t -= 2.25 / kSpan;
        return kScale * t * t + 0.9375;
    }
    t -= 2.625 / kSpan;
    return kScale * t * t + 0.984375;
}

double Shape(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3.0) + kBack * std::pow(t - 1.0, 2.0);
        case Ease::InOutBack:
            return t < 0.5
                       ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                       : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (2.0 * t - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticPeriod);
        case Ease::OutElastic:
            // At t = 1 this formula alone would give about 1.0005, so it relies on the end pinned
            // in Evaluate.
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticPeriod) + 1.0;
    }
    // A value outside the enum eases linearly.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned rather than computed: sines and powers are off by a rounding step there,
    // and a tween must land exactly on its end value.
    if (!(t > 0.0f)) {
        // The negated test sends NaN here too.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return static_cast<float>(Shape(ease, static_cast<double>(t)));
}

}  // namespace Tollmere::Platform
