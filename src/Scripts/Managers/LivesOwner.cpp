#include "Scripts/Managers/LivesOwner.h"

#include "Platform/Core/Component.h"

namespace Tollmere::Scripts::Managers {

namespace {
struct Registration {
    LivesOwner* owner = nullptr;
    Platform::ObjectId component;
};
Registration g_registration;
}  // namespace

LivesOwner* LivesOwner::Current() {
    // The owner is a component; once it is gone (its scene unloaded) the id no longer resolves.
    Platform::Object* component = Platform::Object::Lookup(g_registration.component);
    if (!component || static_cast<Platform::Component*>(component)->IsDestroying()) {
        return nullptr;
    }
    return g_registration.owner;
}

void LivesOwner::Register(LivesOwner& owner, Platform::ObjectId ownerComponent) {
    g_registration = Registration{&owner, ownerComponent};
}

}  // namespace Tollmere::Scripts::Managers
