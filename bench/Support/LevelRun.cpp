#include "Support/LevelRun.h"

#include "App/Bot/RouteDrawing.h"
#include "Platform/Core/Scene.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::Bench {

namespace {
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;
}  // namespace

using Scripts::Controllers::VehicleController;

LevelRun::LevelRun(Content::GameContent content, int levelIndex, std::optional<App::LevelSolution> solution)
    : _levelIndex(levelIndex), _solution(std::move(solution)) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = std::move(content);
    _session = std::make_unique<App::GameSession>(std::move(options));
    for (int i = 0; i < 600 && _session->GetEngine().Scenes().ActiveSceneIndex() != kMainScreen; ++i) {
        _session->RunFrames(1);
    }
}

LevelRun::~LevelRun() = default;

std::optional<Content::GameContent> LevelRun::ShippedContent() {
    Content::GameContent content;
    if (!Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, content).empty()) {
        return std::nullopt;
    }
    return content;
}

int LevelRun::OpenLevel() {
    _trains.clear();
    const Platform::Ref<Scripts::Managers::LevelManager> previous(Scripts::Managers::LevelManager::Instance());
    _session->Store().SetInt("currentLevel", _levelIndex);
    Scripts::Signals::CoreGameSignals::Instance()->OnLevelLoad.Raise(kLevelScene);
    for (int frames = 1; frames <= 60; ++frames) {
        _session->RunFrames(1);
        const auto* referee = Scripts::Managers::LevelManager::Instance();
        if (!referee || referee == previous.Get()) {
            continue;
        }
        const std::vector<VehicleController*> trains =
            _session->GetEngine().ActiveScene()->FindComponents<VehicleController>();
        if (!trains.empty() && !trains.front()->GetWagons().empty()) {
            _trains.assign(trains.begin(), trains.end());
            return frames;
        }
    }
    return -1;
}

bool LevelRun::DrawRoutes() {
    if (!_solution) {
        return true;
    }
    for (const App::LevelSolution::Route& route : _solution->routes) {
        for (const auto& ref : _trains) {
            const VehicleController* train = ref.Get();
            if (train && train->trainID == route.train && train->GetLocomotive()) {
                if (!App::DrawRouteWithPointer(*_session, train->GetLocomotive()->Position(), route.path)
                         .finished) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool LevelRun::StartAttempt() {
    if (OpenLevel() < 0 || !DrawRoutes()) {
        return false;
    }
    for (int i = 0; i < 600 && !AllRunning(); ++i) {
        _session->RunFrames(1);
    }
    return AllRunning();
}

bool LevelRun::AllRunning() const {
    for (const auto& ref : _trains) {
        const VehicleController* train = ref.Get();
        if (!train || !train->IsMoving()) {
            return false;
        }
    }
    return !_trains.empty();
}

}  // namespace Tollmere::Bench
