/*
 * Drags a map by adding pointer movement to a rectangle's position, then pulls the background back
 * within its limits each frame. The limits come from sizes measured once, on the first frame, so a
 * later resize does not change them.
 */
#include "MenuTemplate/Map.h"

#include <fmt/format.h>
#include <algorithm>

#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"

namespace MenuTemplate {

using namespace Tollmere::Platform;

namespace {

// How far the map may move from the centre along one axis. A map smaller than its viewport
// has no room to move and stays centred, rather than being pushed to one side.
float Limit(float pixels) {
    return std::max(pixels, 0.0f);
}

}  // namespace

void Map::OnFirstFrame() {
    SceneObject* map = MapObj.Get();
    RectTransform* background = map ? map->GetComponent<RectTransform>() : nullptr;
    Map_Background_Dimensions = background;
    if (background) {
        background->anchoredPosition = {0.0f, 0.0f};
        Half_Map_Background_Dimensions = {background->Width() * 0.5f, background->Height() * 0.5f};
    }
    if (const RectTransform* viewport = Viewport_Dimensions.Get()) {
        Half_Viewport_Dimensions = {viewport->Width() * 0.5f, viewport->Height() * 0.5f};
    }
    // Half the difference in size is the travel either way: a map 1000 high in a viewport 600 high
    // gives 500 - 300 = 200. A smaller map gives a negative value, which Limit turns into 0.
    VerticalPixel = Half_Map_Background_Dimensions.y - Half_Viewport_Dimensions.y;
    HorizontalPixel = Half_Map_Background_Dimensions.x - Half_Viewport_Dimensions.x;
    Log().Write(fmt::format("{}  {}", VerticalPixel, HorizontalPixel));
}

void Map::OnDrag(const PointerEvent& event) {
    raycastTest = event.objectUnderPointer;
    SceneObject* under = raycastTest.Get();
    if (!under) {
        Log().Write(kOutOfBounds);
        return;
    }
    // A case-sensitive search anywhere in the name, so "Map_Icon" would pass and "map" would not.
    if (under->Name().find("Map") == std::string::npos) {
        return;
    }
    rectr = under->GetComponent<RectTransform>();
    if (RectTransform* dragged = rectr.Get()) {
        dragged->anchoredPosition += event.delta;
    }
}

void Map::OnFrame() {
    ClampToViewport();
}

void Map::ClampToViewport() {
    RectTransform* background = Map_Background_Dimensions.Get();
    if (!background) {
        return;
    }
    // Limit also keeps the bounds in order, which std::clamp requires: a negative value would put
    // the lower bound above the upper.
    const float horizontal = Limit(HorizontalPixel);
    const float vertical = Limit(VerticalPixel);
    background->anchoredPosition.x = std::clamp(background->anchoredPosition.x, -horizontal, horizontal);
    background->anchoredPosition.y = std::clamp(background->anchoredPosition.y, -vertical, vertical);
}

}  // namespace MenuTemplate
