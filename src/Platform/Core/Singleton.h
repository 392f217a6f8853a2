#pragma once

#include "Platform/Core/Engine.h"
#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

// The one-live-copy rule of the game's managers. A component claims the instance in OnCreate;
// when another live copy already holds it, the newcomer destroys itself (the component only,
// not its object) and must do nothing more. A copy destroyed with its scene counts as absent,
// so the copy in the next scene takes over.
template <class T>
class Singleton {
public:
    static T* Instance() {
        T* instance = _instance.Get();
        return instance && !instance->IsDestroying() ? instance : nullptr;
    }

protected:
    // True when `self` is now the instance; false when it was a second copy and is going away.
    static bool ClaimInstance(T& self) {
        T* current = Instance();
        if (current && current != &self) {
            self.Engine().Destroy(self);
            return false;
        }
        _instance = Ref<T>(&self);
        return true;
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace Tollmere::Platform
