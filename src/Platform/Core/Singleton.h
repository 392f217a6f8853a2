#pragma once

#include <cstddef>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

// The one-live-copy rule of the game's managers, per engine: each engine keeps its own slot for
// each kind, so two engines side by side each have their managers. A component claims the
// instance in OnCreate; when another live copy already holds it in that engine, the newcomer
// destroys itself (the component only, not its object) and must do nothing more. A copy
// destroyed with its scene counts as absent, so the copy in the next scene takes over.
template <class T>
class Singleton {
public:
    static T* Instance(const EngineContext& engine) {
        T* instance = static_cast<T*>(engine.SingletonSlot(SlotIndex()).Get());
        return instance && !instance->IsDestroying() ? instance : nullptr;
    }

protected:
    // True when `self` is now the instance; false when it was a second copy and is going away.
    static bool ClaimInstance(T& self) {
        EngineContext& engine = self.Context();
        T* current = Instance(engine);
        if (current && current != &self) {
            engine.Destroy(self);
            return false;
        }
        engine.SingletonSlot(SlotIndex()) = Ref<Component>(&self);
        return true;
    }

private:
    // Numbered on first use; the number names the kind in every engine.
    static std::size_t SlotIndex() {
        static const std::size_t index = EngineContext::NewSingletonSlotIndex();
        return index;
    }
};

}  // namespace Tollmere::Platform
