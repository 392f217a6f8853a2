/*
 * Looks up the animator on its own object at the first frame.
 */
#include "MenuTemplate/SlideAnimation.h"

#include "Platform/Core/SceneObject.h"

namespace MenuTemplate {

void SlideAnimation::OnFirstFrame() {
    anim = GetSceneObject().GetComponent<Tollmere::Platform::Animator>();
}

}  // namespace MenuTemplate
