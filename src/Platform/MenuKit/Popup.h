#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform::MenuKit {

// A panel that opens with a short scale-in and closes with a short scale-out. The component
// sits on the panel's own object; a close button on the panel calls Close.
class Popup : public Component {
public:
    // The scale the panel grows to, and how long opening and closing take.
    glm::vec3 openScale{1.0f};
    float openSeconds = 0.25f;
    float closeSeconds = 0.2f;
    // A full-screen layer behind the panel, shown exactly while the panel is: set, the popup
    // is modal, as the layer takes every press that misses the panel. May be empty.
    Ref<SceneObject> backdrop;

    void OnActivate() override { ShowBackdrop(true); }
    void OnDeactivate() override { ShowBackdrop(false); }

    // Shows the panel and scales it in from nothing, cutting short a scale tween still running
    // on it, so a popup opened twice in a row ends open.
    void Open();
    // Scales the panel out and hides it; opening it again meanwhile wins.
    void Close();
    // Open and not closing.
    bool IsOpen() const { return _open; }

private:
    void ShowBackdrop(bool shown);

    bool _open = false;
};

}  // namespace Tollmere::Platform::MenuKit
