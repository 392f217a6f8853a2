/*
 * Passes the stored stars, level index and callback to the popup, if set.
 */
#include "Platform/MenuKit/PlayPopupOpener.h"

namespace Tollmere::Platform::MenuKit {

void PlayPopupOpener::Open() {
    if (PlayPopup* shown = popup.Get()) {
        shown->Show(_stars, _levelIndex, onPlay);
    }
}

}  // namespace Tollmere::Platform::MenuKit
