#pragma once

#include <cstddef>
#include <string>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"

namespace Tollmere::App {

// The timing window is measured up to this many waypoints: beyond it no player notices.
constexpr int kWidestTimingWindow = 8;

// What makes a level easy or hard to read and to draw, for level-stats and the generator.
struct LevelMeasures {
    int drawnTrains = 0;
    int fixedTrains = 0;
    int stops = 0;
    int passengers = 0;
    int obstacles = 0;
    int crossings = 0;          // points where two trains' routes of the solution cross
    bool naiveWins = false;     // the naive play (NaivePlay.h) wins with 3 stars
    int timingWindow = 0;       // TimingWindow.h, up to kWidestTimingWindow
    int solutionWaypoints = 0;  // the solution's drawn routes, in waypoints
    bool oneStroke = false;     // every route drawn without doubling back (StrokeShape.h)
    std::size_t botPlays = 0;   // plays the bot needed to win it (its budget when it did not)
    bool botWins = false;
    double difficulty = 0.0;
};

// The counts of the layout alone.
void CountLevelParts(const Content::LevelDefinition& level, LevelMeasures& measures);

// Where the routes of different trains cross: the drawn ones of `solution` and the fixed ones,
// each from its train's start.
int CountCrossings(const Content::LevelDefinition& level, const LevelSolution& solution);

// The length of the drawn routes in waypoints (a route's length over the spacing).
int SolutionWaypoints(const LevelSolution& solution, float spacing);

// The difficulty score of docs/levels.md from the other measures.
double DifficultyScore(const LevelMeasures& measures);

// Every measure of level `index` of the options' content with `solution` as its winning routes.
// The naive play, the timing window and the bot each play the level; `botPlays` and `botWins`
// come from the caller when it has already run the bot (negative `knownBotPlays`: run it here).
LevelMeasures MeasureLevel(const SessionOptions& options, int index, const LevelSolution& solution,
                           long long knownBotPlays = -1);

// "drawn=2 fixed=0 stops=2 passengers=4 obstacles=3 crossings=1 naive=fails window=6 waypoints=48
// stroke=one plays=12 difficulty=7.4"
std::string DescribeMeasures(const LevelMeasures& measures);

}  // namespace Tollmere::App
