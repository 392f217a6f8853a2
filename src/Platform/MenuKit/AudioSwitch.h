#pragma once

#include <string>

#include "Platform/Audio/AudioChannelKeys.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Platform::MenuKit {

// A music or sound switch: it flips its saved setting ("music_on" or "sound_on", 1 when on)
// and the audio sources of that channel follow it. The caption shows the state.
class AudioSwitch : public Component {
public:
    std::string key = kSoundOnKey;
    // Shown while on and while off.
    std::string onCaption = "ON";
    std::string offCaption = "OFF";
    Ref<Text> caption;
    // The image that marks the switch as off (a strike-through); may be empty.
    Ref<SceneObject> offMark;

    void OnCreate() override { Refresh(); }
    void Toggle();
    bool IsOn() const;

private:
    void Refresh();
};

}  // namespace Tollmere::Platform::MenuKit
