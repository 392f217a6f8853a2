#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::Platform {

// The publisher's analytics: the four calls the game makes. Levels are the game's level indices.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;
    virtual void Initialise() = 0;
    virtual void LevelStarted(std::int64_t level) = 0;
    virtual void LevelCompleted(std::int64_t level) = 0;
    virtual void LevelFailed(std::int64_t level) = 0;
};

// The names the calls go by in analytics.jsonl and the driver's answers.
inline constexpr const char* kSdkInitialise = "initialise";
inline constexpr const char* kSdkLevelStarted = "levelStarted";
inline constexpr const char* kSdkLevelCompleted = "levelCompleted";
inline constexpr const char* kSdkLevelFailed = "levelFailed";

// For tests and the driver. Only the newest kKeptRecords calls are kept (RecordLimit.h).
class RecordingPublisherSdk : public PublisherSdk {
public:
    struct Call {
        std::uint64_t frame = 0;
        std::string call;
        std::optional<std::int64_t> level;  // empty for "initialise"
        bool operator==(const Call&) const = default;
    };

    void Initialise() override;
    void LevelStarted(std::int64_t level) override;
    void LevelCompleted(std::int64_t level) override;
    void LevelFailed(std::int64_t level) override;

    // The frame stamped on calls made from now on; the engine sets it at the start of a frame.
    void SetFrame(std::uint64_t frame) { _frame = frame; }
    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::uint64_t _frame = 0;
    std::vector<Call> _calls;
};

}  // namespace Tollmere::Platform
