#include "Platform/Render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tollmere::Platform {

namespace {

// Rasterising rounds to pixel centres and blends a little past a shape's edge; one pixel of
// margin keeps every touched pixel inside the bound.
constexpr float kMargin = 1.0f;
// Two regions closer than this much wasted area are painted as one: a pass costs about as much
// as painting that many pixels.
constexpr float kMergeSlack = 48.0f * 48.0f;

float Area(const Rect& rect) {
    return rect.IsEmpty() ? 0.0f : rect.Width() * rect.Height();
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// How many pixels painting a and b as one region paints that painting them apart would not.
float MergeWaste(const Rect& a, const Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b) + Area(a.Intersect(b));
}

}  // namespace

void FrameDamage::Begin(glm::ivec2 screenSize) {
    if (screenSize != _screenSize) {
        _hasPrevious = false;
    }
    _screenSize = screenSize;
    _current.clear();
}

void FrameDamage::Add(std::uint64_t signature, const Rect& bounds) {
    _current.push_back(Item{signature, bounds});
}

void FrameDamage::Finish(bool everything) {
    _regions.clear();
    std::sort(_current.begin(), _current.end(),
              [](const Item& a, const Item& b) { return a.signature < b.signature; });
    _wholeScreen = everything || !_hasPrevious;
    if (!_wholeScreen) {
        // Both lists are in signature order: one walk finds what only one of them has. Equal
        // signatures pair up one to one, so a second copy of a thing still counts.
        std::size_t was = 0;
        std::size_t now = 0;
        while (was < _previous.size() || now < _current.size()) {
            if (now == _current.size() ||
                (was < _previous.size() && _previous[was].signature < _current[now].signature)) {
                Mark(_previous[was++].bounds);
            } else if (was == _previous.size() || _current[now].signature < _previous[was].signature) {
                Mark(_current[now++].bounds);
            } else {
                ++was;
                ++now;
            }
        }
        float painted = 0.0f;
        for (const Rect& region : _regions) {
            painted += Area(region);
        }
        const float screen = static_cast<float>(_screenSize.x) * static_cast<float>(_screenSize.y);
        _wholeScreen = painted >= kWholeScreenShare * screen;
    }
    if (_wholeScreen) {
        _regions.clear();
    }
    std::swap(_previous, _current);
    _hasPrevious = true;
}

void FrameDamage::Mark(const Rect& bounds) {
    const glm::vec2 screen(_screenSize);
    Rect region{glm::vec2(0.0f), screen};
    // A bound that is not a number could hide anything: it marks the whole screen.
    if (!std::isnan(bounds.min.x) && !std::isnan(bounds.min.y) && !std::isnan(bounds.max.x) &&
        !std::isnan(bounds.max.y)) {
        region = Rect{glm::max(glm::floor(bounds.min) - kMargin, glm::vec2(0.0f)),
                      glm::min(glm::ceil(bounds.max) + kMargin, screen)};
    }
    if (region.IsEmpty()) {
        return;  // off the screen
    }
    // Grow the region it fits best with while that wastes little; the grown one may now fit
    // another, so look again.
    for (;;) {
        std::size_t best = _regions.size();
        float bestWaste = kMergeSlack;
        for (std::size_t i = 0; i < _regions.size(); ++i) {
            if (const float waste = MergeWaste(_regions[i], region); waste <= bestWaste) {
                best = i;
                bestWaste = waste;
            }
        }
        if (best == _regions.size()) {
            break;
        }
        region = Union(region, _regions[best]);
        _regions.erase(_regions.begin() + static_cast<std::ptrdiff_t>(best));
    }
    _regions.push_back(region);
    // Too many: join the two that waste least together.
    while (_regions.size() > kMaxRegions) {
        std::size_t first = 0;
        std::size_t second = 1;
        float leastWaste = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < _regions.size(); ++i) {
            for (std::size_t j = i + 1; j < _regions.size(); ++j) {
                if (const float waste = MergeWaste(_regions[i], _regions[j]); waste < leastWaste) {
                    first = i;
                    second = j;
                    leastWaste = waste;
                }
            }
        }
        _regions[first] = Union(_regions[first], _regions[second]);
        _regions.erase(_regions.begin() + static_cast<std::ptrdiff_t>(second));
    }
}

}  // namespace Tollmere::Platform
