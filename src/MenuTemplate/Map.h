#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/PointerEventHandler.h"
#include "Platform/UI/RectTransform.h"

namespace MenuTemplate {

// A map larger than its viewport that the player drags around; it never shows past its own
// edges. It takes the drags of the objects under it, and moves only what is named as part of
// the map.
class Map : public Tollmere::Platform::Behaviour, public Tollmere::Platform::PointerEventHandler {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> MapObj;
    Tollmere::Platform::Ref<Tollmere::Platform::RectTransform> Viewport_Dimensions;
    glm::vec2 Half_Map_Background_Dimensions{0.0f};
    glm::vec2 Half_Viewport_Dimensions{0.0f};
    float VerticalPixel = 0.0f;
    float HorizontalPixel = 0.0f;
    Tollmere::Platform::Ref<Tollmere::Platform::RectTransform> Map_Background_Dimensions;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> raycastTest;
    Tollmere::Platform::Ref<Tollmere::Platform::RectTransform> rectr;

    static constexpr const char* kOutOfBounds = "out of bounds";

    void OnFirstFrame() override;
    void OnFrame() override;

    Tollmere::Platform::PointerEventMask HandledEvents() const override {
        return Tollmere::Platform::kDragEvents;
    }
    void OnDrag(const Tollmere::Platform::PointerEvent& event) override;

private:
    void ClampToViewport();
};

}  // namespace MenuTemplate
