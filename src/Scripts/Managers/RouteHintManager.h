#pragma once

#include <optional>

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Button.h"

namespace Tollmere::Scripts::Controllers {
class PathController;
}

namespace Tollmere::Scripts::Objects {
class LevelHintRoutes;
}

namespace Tollmere::Scripts::Managers {

// The level's hint. For kHintPrice, the HINT button lays the level's own winning route of the
// lowest-numbered train still waiting for one on the board as a ghost track: the train's track
// look, faint, which no train runs. It stays until the player starts drawing that train. The
// button is interactable only while a press would act (money enough, a train to hint, a route
// to show, no hint showing yet), so that the drawer shows it dimmed otherwise. One per level scene.
class RouteHintManager : public Platform::Behaviour, public Platform::Singleton<RouteHintManager> {
public:
    Platform::Ref<Platform::Button> hintButton;

    static constexpr int kHintPrice = 100;
    // The share of the train's colour the ghost keeps: plainly there, plainly not a route.
    static constexpr float kGhostOpacity = 0.45f;

    void OnCreate() override;
    void OnFrame() override;

    // Bound to the HINT button. Refused quietly (nothing paid, nothing shown, no haptic) unless
    // CanHint().
    void HintButton();
    bool CanHint() const;

    // The number of the train whose ghost is on the board, or none.
    std::optional<int> GetShownTrain() const { return _shownTrain; }
    const Platform::LineRenderer* GetGhost() const { return _ghost.Get(); }

private:
    struct Hint {
        Controllers::PathController* train = nullptr;
        int number = 0;
        const std::vector<glm::vec2>* path = nullptr;
    };

    // The layout in play, or null before it is shown.
    Platform::SceneObject* ShownLevel() const;
    // The lowest-numbered train that draws its own route, has none and is not being drawn, with
    // the level's route for it.
    std::optional<Hint> NextHint() const;
    void ShowGhost(const Hint& hint);
    void HideGhost();
    void ReportMissingRoutes(const Platform::SceneObject& level);
    void RefreshButton();

    Platform::Ref<Platform::LineRenderer> _ghost;
    Platform::Ref<Controllers::PathController> _hintedTrain;
    std::optional<int> _shownTrain;
    bool _missingReported = false;
};

}  // namespace Tollmere::Scripts::Managers
