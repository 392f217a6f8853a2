/*
 * Subscribes on activation and releases on deactivation, so the OnPlayConfetti signal reaches the
 * confetti child only in between.
 */
#include "Scripts/Controllers/CameraController.h"

#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Controllers {

using Signals::UISignals;

void CameraController::OnCreate() {
    _confetti = GetSceneObject().GetChild(0);
}

void CameraController::OnActivate() {
    Subscribe();
}

void CameraController::OnDeactivate() {
    UnSubscribe();
}

void CameraController::Subscribe() {
    // Without a UISignals instance at activation nothing is subscribed, and it is tried again only
    // at the next activation.
    if (UISignals* ui = UISignals::Instance(Engine())) {
        SubscribeTo(ui->OnPlayConfetti, &CameraController::PlayConfettiEffect);
    }
}

void CameraController::UnSubscribe() {
    ReleaseSubscriptions();
}

void CameraController::PlayConfettiEffect() {
    if (Platform::SceneObject* confetti = _confetti.Get()) {
        confetti->SetActive(true);
    }
}

}  // namespace Tollmere::Scripts::Controllers
