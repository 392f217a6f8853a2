/*
 * Sells a look at the level's shipped route for one train and keeps the ghost line and the button
 * in step with play. A press picks the train through NextHint, raises the trade and the save, then
 * draws the ghost; from then on OnFrame watches that train and takes the ghost away. _shownTrain
 * ties the two together: while it holds a number, CanHint refuses another purchase.
 */
#include "Scripts/Managers/RouteHintManager.h"

#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Objects/LevelHintRoutes.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Controllers::PathController;
using Controllers::VehicleController;
using Platform::SceneObject;

void RouteHintManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    // The ghost has an object of its own, apart from the trains' lines, and stays disabled until
    // ShowGhost has given it points.
    SceneObject& ghost = GetSceneObject().GetScene().CreateObject("HintTrack", &GetSceneObject());
    auto& line = ghost.AddComponent<Platform::LineRenderer>();
    line.enabled = false;
    _ghost = &line;
}

void RouteHintManager::OnFrame() {
    // The ghost goes once the player takes the train in hand (or it gets its route any other way).
    if (_shownTrain) {
        // A train that is gone ends the hint too; otherwise _shownTrain would stay set and block
        // further hints.
        const PathController* train = _hintedTrain.Get();
        if (!train || train->IsDrawing() || train->HasPath()) {
            HideGhost();
        }
    }
    // Waits until the layout is active, then reports at most once for this manager.
    if (const SceneObject* level = ShownLevel(); level && !_missingReported) {
        ReportMissingRoutes(*level);
    }
    RefreshButton();
}

SceneObject* RouteHintManager::ShownLevel() const {
    const GameManager* game = GameManager::Instance(Engine());
    SceneObject* level = game ? game->ChooseLayout(game->GetCurrentLevel()) : nullptr;
    return level && level->ActiveInHierarchy() ? level : nullptr;
}

void RouteHintManager::ReportMissingRoutes(const SceneObject& level) {
    _missingReported = true;
    const auto* routes = level.GetComponent<Objects::LevelHintRoutes>();
    if (routes && !routes->routes.empty()) {
        return;
    }
    const std::string why =
        routes && !routes->unavailable.empty() ? routes->unavailable : "it ships no routes.";
    Log().Write("No hint in the level \"" + level.Name() + "\": " + why);
}

// Looks only at the layout's direct children, in any order. With children 3, 1, 2 where 1 already
// has a path, 3 is taken first, 1 is skipped and 2 replaces 3. A train the level has no route for
// is passed over, so a higher number can be hinted instead.
std::optional<RouteHintManager::Hint> RouteHintManager::NextHint() const {
    const SceneObject* level = ShownLevel();
    const auto* routes = level ? level->GetComponent<Objects::LevelHintRoutes>() : nullptr;
    if (!routes) {
        return std::nullopt;
    }
    std::optional<Hint> next;
    for (std::size_t i = 0; i < level->ChildCount(); ++i) {
        const SceneObject& child = *level->GetChild(i);
        const auto* vehicle = child.GetComponent<VehicleController>();
        auto* train = child.GetComponent<PathController>();
        if (!vehicle || !train || vehicle->hasStaticPath || train->HasPath() || train->IsDrawing() ||
            (next && next->number <= vehicle->trainID)) {
            continue;
        }
        if (const Objects::LevelHintRoutes::Route* route = routes->RouteOf(vehicle->trainID)) {
            next = Hint{train, vehicle->trainID, &route->path};
        }
    }
    return next;
}

bool RouteHintManager::CanHint() const {
    const GameManager* game = GameManager::Instance(Engine());
    // Exactly 100 is enough. The walk over the trains comes last, so it is skipped while a ghost
    // shows or the money is short.
    return !_shownTrain && game && game->GetMoney() >= kHintPrice && NextHint().has_value();
}

void RouteHintManager::HintButton() {
    // Chosen before anything is paid and handed on to ShowGhost, so the train shown is the one the
    // press was granted for.
    const std::optional<Hint> hint = NextHint();
    if (!hint || !CanHint()) {
        return;
    }
    if (Signals::CoreGameSignals* core = Signals::CoreGameSignals::Instance(Engine())) {
        core->OnTrade.Raise(-kHintPrice);
        // Saved at once: a retry reloads the money from the store and would hand the price back.
        core->OnSave.Raise();
    }
    if (Signals::UISignals* ui = Signals::UISignals::Instance(Engine())) {
        ui->OnUpdateInterface.Raise();
    }
    ShowGhost(*hint);
    // Updates the button within the press instead of leaving it pressable until the next OnFrame.
    RefreshButton();
    if (HapticManager* haptics = HapticManager::Instance(Engine())) {
        haptics->PlaySelectionHaptic();
    }
}

void RouteHintManager::ShowGhost(const Hint& hint) {
    Platform::LineRenderer* ghost = _ghost.Get();
    if (!ghost) {
        return;
    }
    // The train's own track look, faded; a train without a line keeps the ghost's defaults.
    if (const auto* look = hint.train->GetSceneObject().GetComponent<Platform::LineRenderer>()) {
        ghost->width = look->width;
        ghost->style = look->style;
        ghost->sleeperSpacing = look->sleeperSpacing;
        // Copied anew for each hint, so the fading starts from the track's own alpha: 1.0 ends as
        // 0.45.
        ghost->colour = look->colour;
    }
    ghost->colour.w *= kGhostOpacity;
    // Laid as the drawing would lay it: from the train, through the finger's points clamped into
    // the drawable area, about the waypoint spacing apart.
    std::vector<glm::vec3> points{hint.train->GetTransform().Position()};
    for (const glm::vec2& point : *hint.path) {
        // The route is flat: a point's y becomes the board's z, and the height is kDrawnHeight.
        const glm::vec3 placed =
            hint.train->ClampSpawnPosition(glm::vec3(point.x, PathController::kDrawnHeight, point.y));
        // Compared by address, which works because the loop takes each point by reference; a copy
        // would never match.
        const bool last = &point == &hint.path->back();
        // The first route point is kept however near the train, and the last one unless it falls
        // exactly on the point before. With a spacing of 1, a train at 0 and points at 0.4, 0.8,
        // 1.5 and 1.8 along a line, the ghost gets 0, 0.4, 1.5 and 1.8.
        if (points.size() == 1 || glm::distance(points.back(), placed) >= hint.train->spaceBetweenWayPoints ||
            (last && glm::distance(points.back(), placed) > 0.0f)) {
            points.push_back(placed);
        }
    }
    ghost->SetPositionCount(static_cast<int>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        ghost->SetPosition(static_cast<int>(k), points[k]);
    }
    ghost->enabled = true;
    _hintedTrain = hint.train;
    _shownTrain = hint.number;
}

void RouteHintManager::HideGhost() {
    if (Platform::LineRenderer* ghost = _ghost.Get()) {
        ghost->enabled = false;
        ghost->SetPositionCount(0);
    }
    _hintedTrain = nullptr;
    // Emptying this lets CanHint offer the next train.
    _shownTrain.reset();
}

void RouteHintManager::RefreshButton() {
    Platform::Button* button = hintButton.Get();
    const bool can = CanHint();
    // Runs every frame, so the flag is written only when the answer changes.
    if (button && button->interactable != can) {
        button->interactable = can;
    }
}

}  // namespace Tollmere::Scripts::Managers
