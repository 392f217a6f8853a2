#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// An axis-aligned rectangle, y up: min is the bottom-left corner, max the top-right.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) {
        return Rect{position, position + size};
    }

    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // The point at a fraction of the rectangle: (0,0) is min, (1,1) is max.
    glm::vec2 PointAt(glm::vec2 fraction) const { return min + fraction * Size(); }

    // Edges count as inside, so two rectangles that share an edge both claim it; the caller's
    // front-to-back order decides which one wins.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    // The overlap of two rectangles; empty (IsEmpty) when they do not overlap.
    Rect Intersect(const Rect& other) const {
        return Rect{glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool Overlaps(const Rect& other) const { return !Intersect(other).IsEmpty(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Tollmere::Platform
