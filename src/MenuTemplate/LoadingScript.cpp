/*
 * Fills a slider step by step in a coroutine, then switches pages through the start script's
 * references.
 */
#include "MenuTemplate/LoadingScript.h"

#include <fmt/format.h>

#include "MenuTemplate/StartScript.h"
#include "Platform/Core/SceneObject.h"

namespace MenuTemplate {

using namespace Tollmere::Platform;

Routine LoadingScript::loading() {
    // The routine belongs to another behaviour and may outlive this one.
    const Ref<LoadingScript> self(this);
    // Checked again after each wait, since this behaviour may have been destroyed between frames.
    while (self) {
        Slider* bar = loadingProgress.Get();
        if (!bar || bar->Value() >= kFull) {
            co_return;
        }
        loadValue += kStep;
        bar->SetValue(loadValue);
        if (Text* label = loadText.Get()) {
            // Shortest form: 0.5, 1, 1.5, ...
            label->text = fmt::format("{}", loadValue);
        }
        // Exact comparison works because multiples of 0.5 are exact in a float: from 0, step 200
        // gives 100. The next pass then ends the routine.
        if (bar->Value() == kFull) {
            if (StartScript* start = startScript.Get()) {
                if (SceneObject* selection = start->DemoSelect.Get()) {
                    selection->SetActive(true);
                }
                if (SceneObject* page = start->loading.Get()) {
                    page->SetActive(false);
                }
            }
        }
        co_await NextFrame{};
    }
}

}  // namespace MenuTemplate
