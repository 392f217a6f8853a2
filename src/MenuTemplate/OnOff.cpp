/*
 * Polls the switch each frame and shows the matching label, so the switch needs no link back to
 * the labels.
 */
#include "MenuTemplate/OnOff.h"

namespace MenuTemplate {

using Tollmere::Platform::Ref;
using Tollmere::Platform::SceneObject;

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void OnOff::OnFirstFrame() {
    SetShown(textON, false);
}

void OnOff::OnFrame() {
    const Switch_Slide* slide = switchSlide.Get();
    // A missing switch counts as off, so the "off" label shows.
    if (slide && slide->textIsOn) {
        SetOn();
    } else {
        SetOff();
    }
}

void OnOff::SetOn() {
    SetShown(textON, true);
    SetShown(textOFF, false);
}

void OnOff::SetOff() {
    SetShown(textON, false);
    SetShown(textOFF, true);
}

}  // namespace MenuTemplate
