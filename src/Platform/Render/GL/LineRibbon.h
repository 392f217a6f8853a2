#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::Platform {

// Turns a polyline into a flat ribbon lying in the board's x-z plane: `width` wide, centred on
// the line, raised by `lift` so that it shows just above the surface the points lie on. Corners
// are mitred (a sharp turn's miter is capped at twice the width). Points that repeat the one
// before them in x-z are skipped. Appends triangles, three points each; fewer than two distinct
// points append nothing.
void AppendRibbon(const std::vector<glm::vec3>& points, float width, float lift,
                  std::vector<glm::vec3>& triangles);

// The same polyline as a railway track `width` wide: two rails, each a mitred ribbon a sixth of
// the width, into `rails`, raised a little above the sleepers, which go into `sleepers`: flat
// bars across the line, the full width long, one every `sleeperSpacing` along it.
struct TrackTriangles {
    std::vector<glm::vec3> sleepers;
    std::vector<glm::vec3> rails;
};
void AppendTrack(const std::vector<glm::vec3>& points, float width, float lift, float sleeperSpacing,
                 TrackTriangles& track);

}  // namespace Tollmere::Platform
