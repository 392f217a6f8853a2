#pragma once

#include "Content/JsonFields.h"
#include "Content/StationDefinition.h"

namespace Tollmere::Content {

// Reads and checks the "station" object of content/game.json: types and ranges, and the rules between the
// parts that keep the station within what it can show (a body and door group for every wagon step on offer,
// waiting places for the largest passenger figure, trains that vanish whole in the tunnels).
void ReadStation(const JsonFields& game, StationDefinition& station);

}  // namespace Tollmere::Content
