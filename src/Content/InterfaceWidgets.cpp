/*
 * Puts together the small building blocks of an interface: each maker creates a scene object, adds
 * its components and hands back a reference for further changes. MakeRect and MakeFill settle the
 * layout, by a Place or by stretching over the parent, and the makers after them build on one of
 * the two to add images, text or a button. A canvas comes first, since the other makers need a
 * parent to hang from.
 */
#include "Content/InterfaceWidgets.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

SceneObject& MakeCanvas(Scene& scene, std::string name) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<Canvas>();
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

SceneObject& MakeRect(Scene& scene, std::string name, SceneObject& parent, const Place& place) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Both anchors take the same point, so the rectangle does not stretch with its parent and
    // sizeDelta is its whole size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return object;
}

SceneObject& MakeFill(Scene& scene, std::string name, SceneObject& parent) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

Image& MakeBox(Scene& scene, std::string name, SceneObject& parent, const Place& place, glm::vec4 colour,
               float cornerRadius) {
    auto& image = MakeRect(scene, std::move(name), parent, place).AddComponent<Image>();
    image.colour = colour;
    image.cornerRadius = cornerRadius;
    return image;
}

Text& MakeLabel(Scene& scene, std::string name, SceneObject& parent, const Place& place, std::string text,
                float fontSize) {
    auto& label = MakeRect(scene, std::move(name), parent, place).AddComponent<Text>();
    label.text = std::move(text);
    label.bold = true;
    label.fontSize = fontSize;
    label.colour = Palette::kWhite;
    return label;
}

Button& MakeButton(Scene& scene, std::string name, SceneObject& parent, const Place& place,
                   std::string caption, glm::vec4 colour, std::function<void()> onClick) {
    // Half the height as corner radius makes the ends fully round: a button 100 high gets a radius
    // of 50 and, further down, a caption font of 42.
    Image& image = MakeBox(scene, std::move(name), parent, place, colour, place.size.y * 0.5f);
    SceneObject& object = image.GetSceneObject();
    auto& button = object.AddComponent<Button>();
    button.AddListener(std::move(onClick));
    SceneObject& captionObject = MakeFill(scene, "Caption", object);
    auto& label = captionObject.AddComponent<Text>();
    label.text = std::move(caption);
    label.bold = true;
    label.fontSize = place.size.y * 0.42f;
    label.colour = Palette::kWhite;
    return button;
}

// Comes back with nothing but the backdrop; the caller adds the contents as children of the
// returned object.
SceneObject& MakeModalPanel(Scene& scene, std::string name, SceneObject& parent) {
    SceneObject& panel = MakeFill(scene, std::move(name), parent);
    auto& backdrop = panel.AddComponent<Image>();
    backdrop.colour = Palette::kBackdrop;
    backdrop.raycastTarget = true;
    return panel;
}

}  // namespace Tollmere::Content
