#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Button.h"

namespace MenuTemplate {

class LoadingScript;
class MenuScript;

// The start page: its Play button swaps the page for the loading bar and starts the bar.
class StartScript : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> loading;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> startingPage;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> gemsAndCoin;
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> DemoSelect;
    Tollmere::Platform::Ref<LoadingScript> loadingScript;
    Tollmere::Platform::Ref<Tollmere::Platform::Button> play;
    Tollmere::Platform::Ref<MenuScript> menuScript;

    void OnFirstFrame() override;
    void StartButton();
};

}  // namespace MenuTemplate
