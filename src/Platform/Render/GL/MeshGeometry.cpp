#include "Platform/Render/GL/MeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Tollmere::Platform::MeshGeometry {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

void AddQuad(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
             const MeshVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y, from a profile of (radius, height, normal in the r-y plane)
// points listed from the bottom up; a profile point with radius 0 closes the shape there.
struct ProfilePoint {
    float radius = 0.0f;
    float height = 0.0f;
    glm::vec2 normal{1.0f, 0.0f};
};

std::vector<MeshVertex> Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<MeshVertex> out;
    auto at = [&](const ProfilePoint& point, int segment) {
        const float angle = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        return MeshVertex{{point.radius * c, point.height, point.radius * s},
                          glm::normalize(glm::vec3(point.normal.x * c, point.normal.y, point.normal.x * s))};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint& low = profile[i];
        const ProfilePoint& high = profile[i + 1];
        if (low.radius == 0.0f && high.radius == 0.0f) {
            continue;  // a seam between two flat faces sharing the axis point
        }
        for (int segment = 0; segment < segments; ++segment) {
            // Angles grow from +X towards +Z; seen from outside that turns clockwise, so the
            // quad is listed low-next, low, high, high-next to face outwards.
            const MeshVertex a = at(low, segment + 1);
            const MeshVertex b = at(low, segment);
            const MeshVertex c = at(high, segment);
            const MeshVertex d = at(high, segment + 1);
            if (low.radius == 0.0f) {
                out.insert(out.end(), {a, c, d});
            } else if (high.radius == 0.0f) {
                out.insert(out.end(), {a, b, c});
            } else {
                AddQuad(out, a, b, c, d);
            }
        }
    }
    return out;
}

void AddCap(std::vector<ProfilePoint>& profile, float centreHeight, float radius, int rings, bool top) {
    for (int ring = 0; ring <= rings; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(rings);
        // Bottom cap: from the pole (-90 degrees) up to the equator; top cap: equator to pole.
        const float angle = top ? t * std::numbers::pi_v<float> / 2.0f
                                : -std::numbers::pi_v<float> / 2.0f + t * std::numbers::pi_v<float> / 2.0f;
        const float r = std::cos(angle);
        const float y = std::sin(angle);
        profile.push_back({ring == (top ? rings : 0) ? 0.0f : r * radius, centreHeight + y * radius,
                           glm::normalize(glm::vec2(r, y))});
    }
}

}  // namespace

std::vector<MeshVertex> Box() {
    std::vector<MeshVertex> out;
    out.reserve(36);
    // For each face: its normal and two in-plane axes whose cross product is the normal.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        auto corner = [&](float su, float sv) { return MeshVertex{0.5f * (n + su * u + sv * v), n}; };
        AddQuad(out, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return out;
}

std::vector<MeshVertex> Cylinder(int segments) {
    // The rim points are doubled so that the sides and the flat ends keep separate normals.
    const std::vector<ProfilePoint> profile = {
        {0.0f, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}, {0.5f, -0.5f, {1, 0}},
        {0.5f, 0.5f, {1, 0}},   {0.5f, 0.5f, {0, 1}},   {0.0f, 0.5f, {0, 1}},
    };
    std::vector<MeshVertex> out;
    // Revolve would join the doubled rim points with zero-height quads; skip those pairs.
    for (std::size_t i = 0; i + 1 < profile.size(); i += 2) {
        const auto part = Revolve({profile[i], profile[i + 1]}, segments);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::vector<MeshVertex> Sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle =
            -std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
        const float r = (ring == 0 || ring == rings) ? 0.0f : 0.5f * std::cos(angle);
        profile.push_back({r, 0.5f * std::sin(angle), {std::cos(angle), std::sin(angle)}});
    }
    return Revolve(profile, segments);
}

std::vector<MeshVertex> Capsule(float heightOverWidth, int segments, int capRings) {
    if (heightOverWidth <= 1.0f) {
        return Sphere(segments, 2 * capRings);
    }
    // Built with width 1 and its true height, then squeezed to height 1; the renderer's size
    // stretches it back, so the caps come out round.
    const float height = heightOverWidth;
    const float radius = 0.5f;
    std::vector<ProfilePoint> profile;
    AddCap(profile, -height / 2.0f + radius, radius, capRings, false);
    AddCap(profile, height / 2.0f - radius, radius, capRings, true);
    std::vector<MeshVertex> out = Revolve(profile, segments);
    for (MeshVertex& vertex : out) {
        vertex.position.y /= height;
        // The normal of the squeezed surface: the renderer's inverse-transpose stretch turns it back
        // into the normal of the round shape.
        vertex.normal = glm::normalize(glm::vec3(vertex.normal.x, vertex.normal.y * height, vertex.normal.z));
    }
    return out;
}

namespace {

// A flat disc facing up from rings listed from the centre out, each a radius and an opacity.
template <std::size_t N>
std::vector<MeshVertex> FlatRings(const std::array<glm::vec2, N>& rings, int segments) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    auto at = [&](const glm::vec2& ring, int segment) {
        const float angle = kTau * static_cast<float>(segment) / static_cast<float>(segments);
        return MeshVertex{{ring.x * std::cos(angle), 0.0f, ring.x * std::sin(angle)}, up, ring.y};
    };
    std::vector<MeshVertex> out;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int segment = 0; segment < segments; ++segment) {
            // Angles grow from +X towards +Z, which turns clockwise seen from above: listing the
            // next corner first keeps the winding counter-clockwise from the side it faces.
            const MeshVertex innerNext = at(rings[r], segment + 1);
            const MeshVertex inner = at(rings[r], segment);
            const MeshVertex outer = at(rings[r + 1], segment);
            const MeshVertex outerNext = at(rings[r + 1], segment + 1);
            if (r == 0) {
                out.insert(out.end(), {inner, outerNext, outer});
            } else {
                out.insert(out.end(), {innerNext, outerNext, outer, innerNext, outer, inner});
            }
        }
    }
    return out;
}

}  // namespace

std::vector<MeshVertex> ShadowDisc(int segments) {
    // The falloff is smoothest where the eye finds the edge, the outer ring.
    return FlatRings(std::array<glm::vec2, 3>{{{0.0f, 1.0f}, {0.25f, 0.85f}, {0.5f, 0.0f}}}, segments);
}

std::vector<MeshVertex> Disc(int segments) {
    return FlatRings(std::array<glm::vec2, 2>{{{0.0f, 1.0f}, {0.5f, 1.0f}}}, segments);
}

}  // namespace Tollmere::Platform::MeshGeometry
