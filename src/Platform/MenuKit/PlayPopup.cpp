/*
 * Fills the popup for one level, adds the button's listener once and opens the panel; a press then
 * hides the panel and passes the stored index to the stored callback.
 */
#include "Platform/MenuKit/PlayPopup.h"

#include <string>

#include "Platform/MenuKit/Popup.h"

namespace Tollmere::Platform::MenuKit {

void PlayPopup::Show(int starCount, int levelIndex, std::function<void(int)> play) {
    _levelIndex = levelIndex;
    _play = std::move(play);
    if (Text* label = title.Get()) {
        label->text = "Level " + std::to_string(levelIndex + 1);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (SceneObject* star = stars[i].Get()) {
            star->SetActive(static_cast<int>(i) < starCount);
        }
    }
    // One listener serves every later Show, since Play reads _play and _levelIndex at the time of
    // the press.
    if (Button* button = playButton.Get(); button && !_listening) {
        button->AddListener([self = Ref<PlayPopup>(this)] {
            if (PlayPopup* popup = self.Get()) {
                popup->Play();
            }
        });
        _listening = true;
    }
    if (Popup* popup = GetSceneObject().GetComponent<Popup>()) {
        popup->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
}

void PlayPopup::Play() {
    // The panel goes at once: Play usually leaves the scene.
    GetSceneObject().SetActive(false);
    if (_play) {
        // Called through a copy, so a callback that shows this popup again or destroys it does not
        // replace the function while it runs.
        const std::function<void(int)> play = _play;
        play(_levelIndex);
    }
}

}  // namespace Tollmere::Platform::MenuKit
