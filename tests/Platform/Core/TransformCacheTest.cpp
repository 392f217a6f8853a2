// The world matrix is kept between reads: every change that moves an object in the world must
// still show at the next read, whichever transform above it changed and however it changed.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

// The world matrix as the parent chain gives it, made afresh.
glm::mat4 Recomputed(const Transform& transform) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                            glm::mat4_cast(transform.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), transform.LocalScale());
    const Transform* parent = transform.Parent();
    return parent ? Recomputed(*parent) * local : local;
}

glm::quat RecomputedRotation(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? RecomputedRotation(*parent) * transform.LocalRotation() : transform.LocalRotation();
}

glm::vec3 RecomputedScale(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? RecomputedScale(*parent) * transform.LocalScale() : transform.LocalScale();
}

// What was read of every transform before the change: each is kept on its own, so a chain can
// hold one kept and not the others.
enum class Read { Matrix, Rotation, Scale, Everything };

void ReadBefore(const Transform& transform, Read read) {
    if (read == Read::Matrix || read == Read::Everything) {
        (void)transform.LocalToWorldMatrix();
    }
    if (read == Read::Rotation || read == Read::Everything) {
        (void)transform.Rotation();
    }
    if (read == Read::Scale || read == Read::Everything) {
        (void)transform.LossyScale();
    }
}

class TransformCacheTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Build([this](Scene& scene) {
            root = &scene.CreateObject("root");
            middle = &scene.CreateObject("middle", root);
            leaf = &scene.CreateObject("leaf", middle);
            other = &scene.CreateObject("other");
        });
        root->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        middle->GetTransform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f)));
        leaf->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
        other->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    }

public:  // the cases' changes reach them
    SceneObject* root = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* leaf = nullptr;
    SceneObject* other = nullptr;
};

TEST_F(TransformCacheTest, EveryChangeAboveOrAtAnObjectShowsAtItsNextRead) {
    struct Case {
        const char* what;
        void (*change)(TransformCacheTest&);
        bool moves = true;  // keeping the world pose keeps the matrix, up to rounding
    };
    const Case cases[] = {
        {"its own position",
         [](TransformCacheTest& t) {
             t.leaf->GetTransform().SetLocalPosition({4, 0, 0});
         }},
        {"its parent's rotation",
         [](TransformCacheTest& t) {
             t.middle->GetTransform().SetLocalRotation(glm::angleAxis(-1.2f, glm::vec3(1, 0, 0)));
         }},
        {"the root's scale",
         [](TransformCacheTest& t) {
             t.root->GetTransform().SetLocalScale({3, 1, 0.5f});
         }},
        {"the root's world position",
         [](TransformCacheTest& t) {
             t.root->GetTransform().SetPosition({-5, 1, 0});
         }},
        {"a new parent, world pose not kept",
         [](TransformCacheTest& t) { t.middle->GetTransform().SetParent(&t.other->GetTransform(), false); }},
        {"a new parent, world pose kept",
         [](TransformCacheTest& t) { t.middle->GetTransform().SetParent(&t.other->GetTransform(), true); },
         false},
        {"no parent any more",
         [](TransformCacheTest& t) { t.middle->GetTransform().SetParent(nullptr, false); }},
        {"a change of its new parent after a move",
         [](TransformCacheTest& t) {
             t.middle->GetTransform().SetParent(&t.other->GetTransform(), false);
             (void)t.leaf->GetTransform().LocalToWorldMatrix();
             t.other->GetTransform().SetLocalPosition({0, 9, 0});
         }},
    };
    for (const Case& c : cases) {
        for (const Read read : {Read::Matrix, Read::Rotation, Read::Scale, Read::Everything}) {
            SetUp();
            const std::string what = std::string(c.what) + ", read before: " + std::to_string(static_cast<int>(read));
            // Read first, so that what was read of the chain is kept before the change.
            for (SceneObject* object : {root, middle, leaf, other}) {
                ReadBefore(object->GetTransform(), read);
            }
            const glm::mat4 before = Recomputed(leaf->GetTransform());
            c.change(*this);
            const Transform& transform = leaf->GetTransform();
            if (c.moves) {
                EXPECT_NE(transform.LocalToWorldMatrix(), before) << what;
            }
            // Bit for bit what the chain gives: replays hash world positions.
            EXPECT_EQ(transform.LocalToWorldMatrix(), Recomputed(transform)) << what;
            EXPECT_EQ(transform.Rotation(), RecomputedRotation(transform)) << what;
            EXPECT_EQ(transform.LossyScale(), RecomputedScale(transform)) << what;
        }
    }
}

TEST_F(TransformCacheTest, OnlyAChangedValueCountsAsAChange) {
    Transform& transform = leaf->GetTransform();
    const std::uint64_t changes = transform.ChangeCount();
    const std::uint64_t scaleChanges = transform.ScaleChangeCount();
    // Put back exactly as it reads: nothing changed, nothing for physics to copy again.
    transform.SetLocalPosition(transform.LocalPosition());
    transform.SetLocalRotation(transform.LocalRotation());
    transform.SetLocalScale(transform.LocalScale());
    EXPECT_EQ(transform.ChangeCount(), changes);

    transform.SetLocalPosition({-0.0f, 0.0f, 2.0f});  // a signed zero is another value
    EXPECT_EQ(transform.ChangeCount(), changes + 1);
    EXPECT_EQ(transform.ScaleChangeCount(), scaleChanges) << "a move is not a change of scale";
    transform.SetLocalScale({1.0f, 2.0f, 1.0f});
    EXPECT_EQ(transform.ChangeCount(), changes + 2);
    EXPECT_EQ(transform.ScaleChangeCount(), scaleChanges + 1);
}

}  // namespace
}  // namespace Tollmere::Platform
