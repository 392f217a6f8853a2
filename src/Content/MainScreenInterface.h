#pragma once

namespace Tollmere::Platform {
class Scene;
class SceneObject;
}  // namespace Tollmere::Platform

namespace Tollmere::Scripts::Managers {
class ButtonManager;
class UIManager;
}  // namespace Tollmere::Scripts::Managers

namespace Tollmere::Content {

// The parts of the main screen's interface, laid out for a portrait phone (1080 x 1920 canvas
// units). Each takes the canvas and the managers its buttons and labels belong to.

// Money with "CoinImage" at the top left; lives, the extra-life button and the sliding refill
// timer at the top right; the collect button below the money, where the coins burst from.
void BuildTopBar(Platform::Scene& scene, Platform::SceneObject& canvas, Scripts::Managers::UIManager& hud,
                 Scripts::Managers::ButtonManager& buttons);
// The three station upgrades, each with its level and a price tag.
void BuildUpgradeButtons(Platform::Scene& scene, Platform::SceneObject& canvas,
                         Scripts::Managers::ButtonManager& buttons);
// The level list: 100 level buttons in a snapping scroll view, and the play popup they open.
void BuildLevelList(Platform::Scene& scene, Platform::SceneObject& canvas,
                    Scripts::Managers::ButtonManager& buttons);
// The music and sound switches.
void BuildAudioSwitches(Platform::Scene& scene, Platform::SceneObject& canvas);
// The coin layer over everything, with the coin spawner and the "Spawnables/Coin" template.
void BuildCoinLayer(Platform::Scene& scene, Platform::SceneObject& canvas);

}  // namespace Tollmere::Content
