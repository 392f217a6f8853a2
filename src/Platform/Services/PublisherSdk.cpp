/*
 * Turns each analytics call into a record of the current frame, the call's shared name and its
 * level, if it has one, all in one list that keeps the order of the calls.
 */
#include "Platform/Services/PublisherSdk.h"

#include "Platform/Services/RecordLimit.h"

namespace Tollmere::Platform {

void RecordingPublisherSdk::Initialise() {
    AppendKept(_calls, Call{_frame, kSdkInitialise, std::nullopt});
}

void RecordingPublisherSdk::LevelStarted(std::int64_t level) {
    AppendKept(_calls, Call{_frame, kSdkLevelStarted, level});
}

void RecordingPublisherSdk::LevelCompleted(std::int64_t level) {
    AppendKept(_calls, Call{_frame, kSdkLevelCompleted, level});
}

void RecordingPublisherSdk::LevelFailed(std::int64_t level) {
    AppendKept(_calls, Call{_frame, kSdkLevelFailed, level});
}

}  // namespace Tollmere::Platform
