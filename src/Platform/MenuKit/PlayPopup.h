#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Platform::MenuKit {

// The popup that a level button opens: the level's number, the stars earned on it and a Play
// button. It sits on a panel that also carries a Popup. What Play does is the opener's to say.
class PlayPopup : public Component {
public:
    Ref<Text> title;
    // The popup's star images, first to last; the first `stars` of them show.
    std::vector<Ref<SceneObject>> stars;
    Ref<Button> playButton;

    // Shows "Level N" for the level index (counted from 0) with its stars, and makes Play call
    // `play` with the index.
    void Show(int starCount, int levelIndex, std::function<void(int)> play);

    int LevelIndex() const { return _levelIndex; }

private:
    void Play();

    int _levelIndex = 0;
    std::function<void(int)> _play;
    bool _listening = false;
};

}  // namespace Tollmere::Platform::MenuKit
