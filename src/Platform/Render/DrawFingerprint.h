#pragma once

#include <cstdint>

namespace Tollmere::Platform {

class Scene;

// A digest of everything a frame of the scene would put on the screen: the main camera, every
// shown mesh, line and playing particle, and every shown interface image and text with where it
// lands. Two frames with the same digest look the same, so the window skips drawing the second:
// a screen on which nothing moves costs no drawing at all. It reads what GlRenderer::Draw reads;
// a new kind of drawn thing must be added to both.
std::uint64_t DrawFingerprint(const Scene& scene);

}  // namespace Tollmere::Platform
