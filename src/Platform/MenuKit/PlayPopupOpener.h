#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/MenuKit/PlayPopup.h"

namespace Tollmere::Platform::MenuKit {

// Sits on a level button: it is handed the level's star count and index, and opens the play
// popup for them when the button is pressed.
class PlayPopupOpener : public Component {
public:
    Ref<PlayPopup> popup;
    // What the popup's Play button does with the level index.
    std::function<void(int levelIndex)> onPlay;

    void SetLevel(int starCount, int levelIndex) {
        _stars = starCount;
        _levelIndex = levelIndex;
    }
    void Open();

    int StarCount() const { return _stars; }
    int LevelIndex() const { return _levelIndex; }

private:
    int _stars = 0;
    int _levelIndex = 0;
};

}  // namespace Tollmere::Platform::MenuKit
