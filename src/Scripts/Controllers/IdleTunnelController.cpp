/*
 * Flips the MeshRenderer of a tagged wagon on entry and leaves its object active.
 */
#include "Scripts/Controllers/IdleTunnelController.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Scripts::Controllers {

void IdleTunnelController::OnTriggerBegin(Platform::Collider& other) {
    Platform::SceneObject& wagon = other.GetSceneObject();
    if (!wagon.CompareTag("Wagon")) {
        return;
    }
    if (Platform::MeshRenderer* mesh = wagon.GetComponent<Platform::MeshRenderer>()) {
        // The result depends on the state at entry, so a shown wagon is shown again after two
        // entries.
        mesh->enabled = !mesh->enabled;
    }
}

}  // namespace Tollmere::Scripts::Controllers
