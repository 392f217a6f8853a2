/*
 * Builds the answer shared by the commands that run frames, reading the engine as it stands at the
 * call, so it belongs after the frames have run.
 */
#include "App/Driver/FrameAnswer.h"

#include "App/GameSession.h"
#include "Platform/Core/Scene.h"

namespace Tollmere::App {

Json ActiveSceneNumber(GameSession& session) {
    const Platform::Scene* scene = session.GetEngine().ActiveScene();
    return scene ? Json(scene->BuildIndex()) : Json(nullptr);
}

Json FrameAnswer(GameSession& session) {
    const Platform::FrameClock& clock = session.GetEngine().Clock();
    Json answer = Json::object();
    answer["frame"] = clock.frame;
    answer["time"] = clock.time;
    answer["scene"] = ActiveSceneNumber(session);
    return answer;
}

}  // namespace Tollmere::App
