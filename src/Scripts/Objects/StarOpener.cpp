#include "Scripts/Objects/StarOpener.h"

#include <algorithm>

namespace Tollmere::Scripts::Objects {

void StarOpener::OpenStars(int obtainedStars) {
    // A hand-edited store may hold any number; the button has only so many stars to show.
    const std::size_t shown = std::min(static_cast<std::size_t>(std::max(obtainedStars, 0)), stars.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (Platform::SceneObject* star = stars[i].Get()) {
            star->SetActive(true);
        }
    }
}

}  // namespace Tollmere::Scripts::Objects
