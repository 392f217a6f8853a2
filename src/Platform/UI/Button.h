#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// A clickable interface object. A click runs the listeners in the order they were added, over
// a copy of the list, so a listener may add or remove listeners.
class Button : public Component {
public:
    bool interactable = true;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // False (and nothing runs) when the button is not interactable or not active.
    bool Click() {
        if (!interactable || !IsActive()) {
            return false;
        }
        const std::vector<std::function<void()>> listeners = _listeners;
        for (const auto& listener : listeners) {
            listener();
        }
        return true;
    }

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace Tollmere::Platform
