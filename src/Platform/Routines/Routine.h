#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Tollmere::Platform {

// The four waits a routine can make. Scaled waits stand still while the time scale is 0.
struct WaitSeconds {
    double seconds = 0.0;
};
struct WaitRealSeconds {
    double seconds = 0.0;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double start = 0.0;
    double seconds = 0.0;
    std::uint64_t startFrame = 0;
    std::function<bool()> predicate;
};

// A stepped routine: a C++20 coroutine that a behaviour starts with StartRoutine. It runs at
// once up to its first wait and then resumes in step 4 of a later frame, never twice in one
// frame. Write one as a member function returning Routine that uses co_await on the waits.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitState wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler frees the frame, so it must stay suspended at its end.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept, not thrown through the coroutine machinery: the scheduler rethrows it once the
        // routine has stopped, so it reaches the frame guard as a frame hook's would.
        void unhandled_exception() { failure = std::current_exception(); }
        std::exception_ptr failure;

        std::suspend_always await_transform(WaitSeconds request);
        std::suspend_always await_transform(WaitRealSeconds request);
        std::suspend_always await_transform(NextFrame request);
        std::suspend_always await_transform(WaitUntil request);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    [[nodiscard]] Handle Release() { return std::exchange(_handle, nullptr); }

private:
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }
    Handle _handle;
};

// Names a started routine, so that one routine can be stopped on its own.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] explicit operator bool() const { return id != 0; }
};

}  // namespace Tollmere::Platform
