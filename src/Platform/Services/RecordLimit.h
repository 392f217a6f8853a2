#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

// The driver's recorders keep as many entries as the log keeps lines: a session that runs for
// hours holds the newest ones, not all of them.
inline constexpr std::size_t kKeptRecords = Log::kKeptLines;

// Appends `entry`, dropping the oldest once kKeptRecords are held. Recorded calls are a handful
// a level, so moving the kept ones down costs nothing that matters.
template <class Entry>
void AppendKept(std::vector<Entry>& entries, Entry entry) {
    if (entries.size() >= kKeptRecords) {
        entries.erase(entries.begin());
    }
    entries.push_back(std::move(entry));
}

}  // namespace Tollmere::Platform
