#pragma once

namespace Tollmere::Scripts::DataAssets {

// A designer-filled record of an enemy's figures. Nothing in the game reads it yet.
struct EnemyData {
    float health = 100.0f;
    float speed = 10.0f;
};

}  // namespace Tollmere::Scripts::DataAssets
