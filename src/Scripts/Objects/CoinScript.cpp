/*
 * Carries one coin from its first frame to its removal. OnCreate looks up the icon and the coin's
 * own components, and OnFirstFrame places the coin and starts Latency. After a random wait that
 * routine calls MoveToTarget, whose scale tween calls SetMoney when it ends.
 */
#include "Scripts/Objects/CoinScript.h"

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Random.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Managers/HapticManager.h"

namespace Tollmere::Scripts::Objects {

using namespace Tollmere::Platform;

void CoinScript::OnCreate() {
    if (SceneObject* icon = GetSceneObject().GetScene().Find(kTargetName)) {
        _target = icon->GetComponent<RectTransform>();
    }
    _rectTransform = GetSceneObject().GetComponent<RectTransform>();
    _source = GetSceneObject().GetComponent<AudioSource>();
}

void CoinScript::OnFirstFrame() {
    RectTransform* rect = _rectTransform.Get();
    if (!rect) {
        return;
    }
    if (const RectTransform* target = _target.Get()) {
        // The goal is the icon's anchored position, so the coin shares its pivot to line up with
        // it there.
        rect->pivot = target->pivot;
    }
    Random& random = Engine().GetRandom();
    const int x = random.Range(200, 500);
    const int y = random.Range(-600, -300);
    rect->anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    StartRoutine(Latency());
}

Routine CoinScript::Latency() {
    _latencySeconds = Engine().GetRandom().Range(0.3f, 0.6f);
    co_await WaitSeconds{_latencySeconds};
    // With a wait of 0.3 to 0.6, this flight and the last second in SetMoney, a coin lasts about
    // 1.8 to 2.6 seconds.
    MoveToTarget(Engine().GetRandom().Range(0.5f, 1.0f));
}

void CoinScript::MoveToTarget(float time) {
    _flightSeconds = time;
    RectTransform* rect = _rectTransform.Get();
    if (!rect) {
        return;
    }
    // A coin whose icon is gone still lands where it is, so it ticks and goes like the others.
    const RectTransform* target = _target.Get();
    const glm::vec2 to = target ? target->anchoredPosition : rect->anchoredPosition;
    Tweens::AnchorPos(*rect, to, time).SetEase(Ease::InBack);
    // Both tweens run for the same time, so the end of this one also marks the landing.
    Tweens::Scale(GetTransform(), glm::vec3(1.0f, 1.0f, 0.0f), time)
        .OnComplete(*this, [self = Ref<CoinScript>(this)] {
            // Looked up again at the end, since the coin may have been destroyed in flight.
            if (CoinScript* coin = self.Get()) {
                coin->SetMoney();
            }
        });
}

void CoinScript::SetMoney() {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance(Engine())) {
        haptics->PlaySelectionHaptic();
    }
    if (AudioSource* source = _source.Get()) {
        source->Play();
    }
    // The delay keeps the audio source alive while the tick plays.
    Engine().Destroy(GetSceneObject(), 1.0f);
}

}  // namespace Tollmere::Scripts::Objects
