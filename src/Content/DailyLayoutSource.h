#pragma once

#include "Content/GameContent.h"
#include "Scripts/Objects/DailyLevelSource.h"

namespace Tollmere::Content {

// The daily level source as the scene builders need it: the level scene builds the made layout
// in place of the regular ones.
class DailyLayoutSource : public Scripts::Objects::DailyLevelSource {
public:
    // The layout of the level made, while the level scene is to play it; else null.
    virtual const LevelLayout* MadeLayout() const = 0;
};

}  // namespace Tollmere::Content
