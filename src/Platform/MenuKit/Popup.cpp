/*
 * Animates a panel's scale to open and close it, with _open telling a finishing close tween
 * whether the panel was opened again.
 */
#include "Platform/MenuKit/Popup.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Tween/Tweens.h"

namespace Tollmere::Platform::MenuKit {

void Popup::Open() {
    Transform& transform = GetTransform();
    // A tween still running would go on writing the scale that is reset below.
    Tweens::Kill(transform);
    transform.SetLocalScale(glm::vec3(0.0f));
    GetSceneObject().SetActive(true);
    _open = true;
    Tweens::Scale(transform, openScale, openSeconds).SetEase(Ease::OutBack);
}

void Popup::ShowBackdrop(bool shown) {
    if (SceneObject* layer = backdrop.Get()) {
        layer->SetActive(shown);
    }
}

void Popup::Close() {
    // A hidden panel has nothing to scale out.
    if (!GetSceneObject().ActiveSelf()) {
        _open = false;
        return;
    }
    Transform& transform = GetTransform();
    Tweens::Kill(transform);
    _open = false;
    const Ref<Popup> self(this);
    Tweens::Scale(transform, glm::vec3(0.0f), closeSeconds).SetEase(Ease::InBack).OnComplete(*this, [self] {
        // Checked at the end of the tween, as the popup may be gone or open again by then.
        if (Popup* popup = self.Get(); popup && !popup->_open) {
            popup->GetSceneObject().SetActive(false);
        }
    });
}

}  // namespace Tollmere::Platform::MenuKit
