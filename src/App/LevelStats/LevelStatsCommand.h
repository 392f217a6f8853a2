#pragma once

#include "App/GameSession.h"

namespace Tollmere::App {

// level-stats: one row per designed and fake level, measured with its shipped solution (a level
// without a readable solution gets a row that says so), then the mean difficulty. 0 when every
// level could be measured.
int RunLevelStats(const SessionOptions& options);

}  // namespace Tollmere::App
