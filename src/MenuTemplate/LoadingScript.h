#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace MenuTemplate {

class StartScript;
class MenuScript;

// The loading bar between the start page and the demo selection: half a point a frame up to
// 100, with the figure shown beside it.
class LoadingScript : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<StartScript> startScript;
    Tollmere::Platform::Ref<Tollmere::Platform::Slider> loadingProgress;
    float loadValue = 0.0f;
    Tollmere::Platform::Ref<MenuScript> menusScript;
    Tollmere::Platform::Ref<Tollmere::Platform::Text> loadText;

    static constexpr float kStep = 0.5f;
    static constexpr float kFull = 100.0f;

    void OnFirstFrame() override { loadValue = 0.0f; }

    // One step a frame until the bar holds 100 or more; the step that fills it exactly swaps
    // the loading page for the demo selection. A bar whose range ends below 100 never fills,
    // so the routine runs on. Whoever runs it owns it (the start page does).
    Tollmere::Platform::Routine loading();
};

}  // namespace MenuTemplate
