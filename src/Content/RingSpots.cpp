#include "Content/RingSpots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tollmere::Content {

glm::vec2 RingSpot(int index, int count, float innerRadius, float spacing) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    float radius = innerRadius;
    int first = 0;  // of the ring that `index` stands on
    for (;;) {
        const int fits = std::max(1, static_cast<int>(std::floor(kTau * radius / spacing)));
        if (index < first + fits) {
            // At least one, should a caller ask past `count`.
            const int onRing = std::max(1, std::min(fits, count - first));
            const float angle =
                kTau * (static_cast<float>(index - first) + 0.5f) / static_cast<float>(onRing);
            // From +z round towards -x: anticlockwise as seen from above (x right, z up).
            return {-radius * std::sin(angle), radius * std::cos(angle)};
        }
        first += fits;
        radius += spacing;
    }
}

}  // namespace Tollmere::Content
