#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Rect.h"

namespace Tollmere::Platform {

// Which parts of the screen a frame has to paint again, found by comparing what it draws with
// what the frame before drew. Every drawn thing is recorded with a signature of everything that
// decides its pixels (the caller mixes in its place in the drawing order where that order shows)
// and the pixels it may touch. A thing whose signature the last frame did not have, or one of
// the last frame's that is gone, marks its pixels; things drawn exactly as before mark nothing.
//
// The marked pixels are gathered into a few regions, whole pixels inside the screen. A painter
// that clears each region and draws into it, clipped, everything that overlaps it gets the
// picture a whole redraw would give, pixel for pixel, as long as every bound holds all the
// pixels its thing can touch.
class FrameDamage {
public:
    // More regions cost a pass over the overlapping things each; fewer paint more of the
    // screen between them.
    static constexpr std::size_t kMaxRegions = 4;
    // Past this share of the screen one whole redraw is cheaper than the passes.
    static constexpr float kWholeScreenShare = 0.7f;

    // Starts recording a frame for a screen of that size.
    void Begin(glm::ivec2 screenSize);
    void Add(std::uint64_t signature, const Rect& bounds);
    // Compares the recorded frame with the last one, which it then replaces. With
    // `everything` (the camera moved, the first frame, a new target) the whole screen is marked.
    void Finish(bool everything);
    // Forgets the last frame, so that the next one is painted whole.
    void Forget() { _hasPrevious = false; }

    bool IsWholeScreen() const { return _wholeScreen; }
    // Empty when nothing changed; meaningless when IsWholeScreen().
    const std::vector<Rect>& Regions() const { return _regions; }

private:
    struct Item {
        std::uint64_t signature;
        Rect bounds;
    };

    void Mark(const Rect& bounds);

    std::vector<Item> _previous;
    std::vector<Item> _current;
    std::vector<Rect> _regions;
    glm::ivec2 _screenSize{0};
    bool _hasPrevious = false;
    bool _wholeScreen = true;
};

}  // namespace Tollmere::Platform
