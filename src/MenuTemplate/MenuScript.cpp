/*
 * Switches pages by setting each object's active flag, and keeps no index of its own.
 */
#include "MenuTemplate/MenuScript.h"

namespace MenuTemplate {

using Tollmere::Platform::SceneObject;

void MenuScript::ShowPage(int index) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (SceneObject* page = pages[i].Get()) {
            page->SetActive(static_cast<int>(i) == index);
        }
    }
}

// Reads the flags afresh, so pages switched elsewhere are noticed; the lowest active index wins.
int MenuScript::CurrentPage() const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (const SceneObject* page = pages[i].Get(); page && page->ActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace MenuTemplate
