#include "Platform/MenuKit/AudioSwitch.h"

#include "Platform/Core/EngineContext.h"
#include "Platform/Store/SettingsStore.h"

namespace Tollmere::Platform::MenuKit {

bool AudioSwitch::IsOn() const {
    return Context().Store().GetInt(key, 1) != 0;
}

void AudioSwitch::Toggle() {
    SettingsStore& store = Context().Store();
    store.SetInt(key, IsOn() ? 0 : 1);
    // A setting the player changed is kept at once, not at the next save point. A failed flush
    // has logged why and keeps the change for the next one.
    static_cast<void>(store.Flush());
    Refresh();
}

void AudioSwitch::Refresh() {
    const bool on = IsOn();
    if (Text* label = caption.Get()) {
        label->text = on ? onCaption : offCaption;
    }
    if (SceneObject* mark = offMark.Get()) {
        mark->SetActive(!on);
    }
}

}  // namespace Tollmere::Platform::MenuKit
