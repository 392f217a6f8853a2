#pragma once

#include "Content/LevelDefinition.h"

namespace Tollmere::App {

// Whether `a` is `b` again, or `b` mirrored left to right: the same board, and for every piece
// of one (train, stop, end stop, rock) a piece of the same kind and size within a little of the
// same place in the other, belonging to a train that stands in the same place. Train numbers do
// not count: two levels that differ only in how their trains are numbered play the same.
bool IsCopyOrMirror(const Content::LevelDefinition& a, const Content::LevelDefinition& b);

}  // namespace Tollmere::App
