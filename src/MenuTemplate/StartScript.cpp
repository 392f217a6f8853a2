#include "MenuTemplate/StartScript.h"

#include "MenuTemplate/LoadingScript.h"

namespace MenuTemplate {

using namespace Tollmere::Platform;

void StartScript::OnFirstFrame() {
    if (Button* button = play.Get()) {
        button->AddListener([self = Ref<StartScript>(this)] {
            if (StartScript* start = self.Get()) {
                start->StartButton();
            }
        });
    }
}

void StartScript::StartButton() {
    if (SceneObject* page = loading.Get()) {
        page->SetActive(true);
    }
    // Run by the start page, so the bar keeps filling whatever becomes of the loading page.
    if (LoadingScript* bar = loadingScript.Get()) {
        StartRoutine(bar->loading());
    }
    if (SceneObject* page = startingPage.Get()) {
        page->SetActive(false);
    }
}

}  // namespace MenuTemplate
