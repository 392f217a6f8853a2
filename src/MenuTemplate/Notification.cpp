/*
 * Writes the given text plus a fixed suffix into the label, if set.
 */
#include "MenuTemplate/Notification.h"

namespace MenuTemplate {

void Notification::OutPutNotification(const std::string& text) {
    if (Tollmere::Platform::Text* label = outPutText.Get()) {
        label->text = text + kSuffix;
    }
}

}  // namespace MenuTemplate
