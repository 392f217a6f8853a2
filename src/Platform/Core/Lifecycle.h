#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

class Component;
class SceneObject;
class Scene;

// The snapshots the activation walks take, reused from walk to walk (one per nesting depth) so
// that a steady game activates and deactivates without allocating. Each engine has its own.
struct WalkBuffers {
    // A deque, so that a deeper walk adding a buffer leaves the shallower ones where they are.
    std::deque<std::vector<Ref<Component>>> buffers;
    std::size_t depth = 0;
};

// The rules that turn structure changes into hooks. Activation marks a subtree active, then
// walks it in pre-order and, for each component now active in the hierarchy, runs OnCreate
// (the first time only) and then OnActivate; deactivation runs OnDeactivate in the same
// order. Walks go over a snapshot taken first, so a hook that changes the tree is seen by the
// next walk, not by this one.
class Lifecycle {
public:
    static void ActivateSubtree(SceneObject& root);
    static void DeactivateSubtree(SceneObject& root);
    static void ActivateComponent(Component& component);
    static void DeactivateComponent(Component& component);

    // Teardown of an object or a component: deactivation, then OnDestroyed for every
    // component that was created, then the memory goes.
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    static void TearDown(Scene& scene);

    static void MarkDestroying(SceneObject& object);
    static void MarkDestroying(Component& component);

    // Whether hooks may run now for objects of that scene (not while it is being built).
    static bool HooksRunIn(const Scene& scene);

    static bool HadFirstFrame(const Component& component);
    static void SetHadFirstFrame(Component& component);
    static std::uint64_t ActivatedFrame(const Component& component);
    static void SetActiveListIndex(Component& component, std::int64_t index);
    static void SetFrameListIndex(Component& component, std::int64_t index);

    // Step 3 of the frame: OnFirstFrame of every active component that has not had it, then
    // OnFrame, in activation order, over the scene's frame list. Components activated during
    // `frame` wait for the next one.
    static void RunFrameHooks(Scene& scene, std::uint64_t frame);
    static bool WasCreated(const Component& component);
};

}  // namespace Tollmere::Platform
