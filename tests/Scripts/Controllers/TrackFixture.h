#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Signal.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/Camera.h"
#include "Platform/Services/Haptics.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Support/EngineFixture.h"
#include "Support/TrainBuilder.h"

namespace Tollmere::Testing {

// A level board in a bare engine: the builder's layouts plus a record of every hub raise and
// a pointer that a test moves over world points, as a player's finger would.
class TrackFixture : public EngineFixture {
protected:
    TrackFixture() {
        GetEngine().SetRaiseTap([this](std::string_view name, const Platform::SignalArgument& argument) {
            std::string entry(name);
            if (const bool* flag = std::get_if<bool>(&argument)) {
                entry += *flag ? "(true)" : "(false)";
            } else if (const int* number = std::get_if<int>(&argument)) {
                entry += "(" + std::to_string(*number) + ")";
            }
            raises.push_back(std::move(entry));
        });
    }
    ~TrackFixture() override { GetEngine().SetRaiseTap(nullptr); }

    Scripts::Signals::LevelSignals& Level() { return *Scripts::Signals::LevelSignals::Instance(GetEngine()); }

    int Raised(const std::string& entry) const {
        return static_cast<int>(std::count(raises.begin(), raises.end(), entry));
    }

    int Played(Platform::HapticPreset preset) const {
        const auto& played = haptics.PlayedPresets();
        return static_cast<int>(std::count_if(
            played.begin(), played.end(), [preset](const auto& entry) { return entry.preset == preset; }));
    }

    // The screen point over a world point, for the scene's main camera.
    glm::vec2 ScreenOf(glm::vec3 world) {
        const glm::vec3 screen = Platform::Camera::Main(GetScene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Puts the pointer over a point of the board (y = 0 is its top) and runs one frame.
    void PointerFrame(glm::vec3 world, bool down) {
        GetEngine().Input().SetPointer(ScreenOf(world), down);
        RunFrames(1);
    }

    // Presses on `start` and drags over `points` one frame each; `release` lifts at the end.
    void Drag(glm::vec3 start, const std::vector<glm::vec3>& points, bool release = true) {
        PointerFrame(start, true);
        for (const glm::vec3& point : points) {
            PointerFrame(point, true);
        }
        if (release) {
            PointerFrame(points.empty() ? start : points.back(), false);
        }
    }

    std::vector<std::string> raises;
};

}  // namespace Tollmere::Testing
