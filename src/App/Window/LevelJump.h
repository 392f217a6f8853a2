#pragma once

namespace Tollmere::App {

class GameSession;

// Opens a level straight from start-up, as a level designer wants: once the main screen is up,
// the level is selected and the level scene is asked for, as a level button and the main
// screen's play button would.
class LevelJump {
public:
    // `level` is the level index counted from 0, as saved in "currentLevel".
    explicit LevelJump(int level) : _level(level) {}

    // Call between frames. Does its work once, on the first call that finds the main screen.
    void Update(GameSession& session);
    bool HasRequested() const { return _requested; }

    static constexpr int kMainScreenScene = 1;
    static constexpr int kLevelScene = 2;

private:
    int _level;
    bool _requested = false;
};

}  // namespace Tollmere::App
