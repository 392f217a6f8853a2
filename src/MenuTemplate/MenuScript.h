#pragma once

#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace MenuTemplate {

// The template's menu: a set of pages of which one shows at a time.
class MenuScript : public Tollmere::Platform::Behaviour {
public:
    std::vector<Tollmere::Platform::Ref<Tollmere::Platform::SceneObject>> pages;

    // Shows page `index` and hides the others; an index outside the pages hides them all.
    void ShowPage(int index);
    // The page showing now, or -1.
    int CurrentPage() const;
};

}  // namespace MenuTemplate
