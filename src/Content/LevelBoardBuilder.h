#pragma once

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Platform {
class SceneObject;
}

namespace Tollmere::Content {

// Builds a level's board under its root, each part a direct child of the root: "Camera", "Ground",
// then the trains, stops, end stops, obstacles and spawners (and the static route points).
void BuildLevelBoard(Platform::SceneObject& root, const LevelSceneValues& values,
                     const LevelDefinition& level);

// One train under the level root: the root with its components, the holder with the locomotive
// and the wagons, the grab hint and the crash effect; its static route points beside it.
void BuildTrain(Platform::SceneObject& levelRoot, const LevelSceneValues& values,
                const TrainDefinition& train);

}  // namespace Tollmere::Content
