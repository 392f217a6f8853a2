#include "MenuTemplate/Switch_Slide.h"

#include "Platform/Tween/Tweens.h"

namespace MenuTemplate {

using namespace Tollmere::Platform;

void Switch_Slide::OnFirstFrame() {
    if (RectTransform* rect = knob.Get()) {
        rect->anchoredPosition.x = textIsOn ? onX : offX;
    }
}

void Switch_Slide::Toggle() {
    textIsOn = !textIsOn;
    if (RectTransform* rect = knob.Get()) {
        // A tap during a slide turns the knob round from where it is.
        Tweens::Kill(*rect);
        const glm::vec2 to(textIsOn ? onX : offX, rect->anchoredPosition.y);
        Tweens::AnchorPos(*rect, to, slideSeconds).SetEase(Ease::OutSine);
    }
}

}  // namespace MenuTemplate
