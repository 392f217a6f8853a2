/*
 * Checks the triangle lists that the mesh builders return, working on the vertices alone, with no
 * renderer or GL surface opened. One parameterised test runs the same checks of winding, normals
 * and extent over each closed shape. Two plain tests cover what it can't: a capsule's caps, round
 * only after stretching, and the flat discs, which have no inside to face away from.
 */
#include "Platform/Render/GL/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Tollmere::Platform {
namespace {

struct ShapeCase {
    const char* name;
    // Holds a call rather than vertices, so each shape is built inside its own test, and the
    // capsule's extra argument fits the same signature.
    std::function<std::vector<MeshVertex>()> build;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is convex and centred on the origin, so an outward face has its centroid on the
// side its winding and its normals point to.
TEST_P(MeshShapes, FillTheUnitCubeWithOutwardFacesAndUnitNormals) {
    const std::vector<MeshVertex> vertices = GetParam().build();
    ASSERT_FALSE(vertices.empty());
    // The loop below reads i + 1 and i + 2, so a partial last triangle has to end the test here.
    ASSERT_EQ(vertices.size() % 3, 0u);
    glm::vec3 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const glm::vec3 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        const glm::vec3 faceNormal = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. A collapsed triangle has no
        // direction to compare, and normalising its zero vector would give NaN.
        if (glm::length(faceNormal) < 1e-7f) {
            continue;
        }
        EXPECT_GT(glm::dot(faceNormal, centroid), 0.0f)
            << GetParam().name << " triangle " << i / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& vertex = vertices[i + static_cast<std::size_t>(k)];
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
            // Only the same side is required, so a smooth normal shared by neighbouring faces may
            // lean away from this one.
            EXPECT_GT(glm::dot(vertex.normal, glm::normalize(faceNormal)), 0.0f) << GetParam().name;
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The tolerance lets a round shape's vertices miss the axis slightly: one 10 degrees off
        // it reaches 0.5 * cos(10°), about 0.492.
        EXPECT_NEAR(low[axis], -0.5f, 0.01f) << GetParam().name << " axis " << axis;
        EXPECT_NEAR(high[axis], 0.5f, 0.01f) << GetParam().name << " axis " << axis;
    }
}

// The last argument turns each name into a test name suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, MeshShapes,
                         ::testing::Values(ShapeCase{"Box", [] { return MeshGeometry::Box(); }},
                                           ShapeCase{"Cylinder", [] { return MeshGeometry::Cylinder(); }},
                                           ShapeCase{"Sphere", [] { return MeshGeometry::Sphere(); }},
                                           ShapeCase{"Capsule", [] { return MeshGeometry::Capsule(3.0f); }}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MeshGeometry, ACapsuleStretchedToItsProportionHasRoundCaps) {
    const float proportion = 3.0f;  // 1 wide, 3 high once the renderer's size stretches it
    for (const MeshVertex& vertex : MeshGeometry::Capsule(proportion)) {
        const glm::vec3 stretched(vertex.position.x, vertex.position.y * proportion, vertex.position.z);
        // For proportion 3 this is 1.0: the cap spans 1.0 to 1.5, and a unit-cube top of y 0.5
        // stretches to exactly 1.5.
        const float capCentre = proportion / 2.0f - 0.5f;
        // Vertices on the straight side are left out, as they lie further than 0.5 from the cap's
        // centre.
        if (std::abs(stretched.y) > capCentre + 1e-4f) {
            const glm::vec3 centre(0.0f, stretched.y > 0 ? capCentre : -capCentre, 0.0f);
            EXPECT_NEAR(glm::length(stretched - centre), 0.5f, 1e-4f);
        }
    }
}

// A blob shadow: flat, facing up, as wide as the unit cube, dark in the middle and gone at the
// rim, so that it has a soft edge without a texture.
TEST(MeshGeometry, TheFlatDiscsFaceUpAndTheShadowFadesFromItsCentreToNothingAtItsRim) {
    const std::vector<MeshVertex> disc = MeshGeometry::ShadowDisc(12);
    ASSERT_FALSE(disc.empty());
    ASSERT_EQ(disc.size() % 3, 0u);
    float widest = 0.0f;
    for (std::size_t i = 0; i < disc.size(); i += 3) {
        const glm::vec3 faceNormal =
            glm::cross(disc[i + 1].position - disc[i].position, disc[i + 2].position - disc[i].position);
        // An edge towards +z followed by one towards +x gives +y. Zero fails too, so unlike the
        // closed shapes a disc may hold no collapsed triangle.
        EXPECT_GT(faceNormal.y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
    for (const MeshVertex& vertex : disc) {
        const float radius = glm::length(glm::vec2(vertex.position.x, vertex.position.z));
        widest = std::max(widest, radius);
        EXPECT_FLOAT_EQ(vertex.position.y, 0.0f);
        if (radius < 1e-5f) {
            EXPECT_FLOAT_EQ(vertex.opacity, 1.0f);
        } else if (radius > 0.499f) {
            EXPECT_FLOAT_EQ(vertex.opacity, 0.0f);
        } else {
            EXPECT_GT(vertex.opacity, 0.5f);
        }
    }
    // This also proves that some vertex took the rim branch above.
    EXPECT_NEAR(widest, 0.5f, 1e-5f);

    const std::vector<MeshVertex> mark = MeshGeometry::Disc(8);
    ASSERT_EQ(mark.size(), 8u * 3u) << "one triangle a segment: a mark costs no more than it shows";
    for (std::size_t i = 0; i < mark.size(); i += 3) {
        EXPECT_GT(
            glm::cross(mark[i + 1].position - mark[i].position, mark[i + 2].position - mark[i].position).y,
            0.0f);
        EXPECT_FLOAT_EQ(mark[i].opacity, 1.0f);
    }
}

}  // namespace
}  // namespace Tollmere::Platform
