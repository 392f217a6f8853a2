/*
 * Appends each call to one list with its frame and name, so the list keeps the order of calls.
 */
#include "Platform/Services/PublisherSdk.h"

namespace Tollmere::Platform {

void RecordingPublisherSdk::Initialise() {
    // No level rather than 0, because 0 is a real level index.
    _calls.push_back(Call{_frame, kSdkInitialise, std::nullopt});
}

void RecordingPublisherSdk::LevelStarted(std::int64_t level) {
    _calls.push_back(Call{_frame, kSdkLevelStarted, level});
}

void RecordingPublisherSdk::LevelCompleted(std::int64_t level) {
    _calls.push_back(Call{_frame, kSdkLevelCompleted, level});
}

void RecordingPublisherSdk::LevelFailed(std::int64_t level) {
    _calls.push_back(Call{_frame, kSdkLevelFailed, level});
}

}  // namespace Tollmere::Platform
