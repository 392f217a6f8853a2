/*
 * Walks from the object's parent up to the root and intersects the screen rectangles of the active
 * masks it meets.
 */
#include "Platform/UI/RectMask.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Platform {

std::optional<Rect> RectMask::ClipFor(const SceneObject& object) {
    std::optional<Rect> clip;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        const RectMask* mask = above->GetComponent<RectMask>();
        if (!mask || !mask->enabled || !mask->IsActive()) {
            continue;
        }
        const RectTransform* rect = above->GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        const Rect area = rect->ScreenRect();
        // The first mask sets the clip outright. Masks that do not overlap leave an IsEmpty
        // rectangle, which differs from no value at all.
        clip = clip ? clip->Intersect(area) : area;
    }
    return clip;
}

}  // namespace Tollmere::Platform
