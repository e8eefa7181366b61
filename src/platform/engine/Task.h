#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

class TaskScheduler;

// Awaitables of a waiting task.
struct WaitSeconds {
    float seconds;  // game time: follows the time scale
};
struct WaitSecondsRealtime {
    float seconds;  // real time: ignores the time scale
};
struct WaitEndOfFrame {};
struct WaitNextFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // checked once per frame
};

// A waiting task of a component: a coroutine that suspends on the awaitables above. It is driven by
// the scheduler of the application and destroyed with its owner.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, EndOfFrame, NextFrame, Until };

    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            WaitKind kind;
            float seconds;
            std::function<bool()> condition;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) { return {this, WaitKind::GameTime, w.seconds, {}}; }
        Awaiter await_transform(WaitSecondsRealtime w) { return {this, WaitKind::RealTime, w.seconds, {}}; }
        Awaiter await_transform(WaitEndOfFrame) { return {this, WaitKind::EndOfFrame, 0, {}}; }
        Awaiter await_transform(WaitNextFrame) { return {this, WaitKind::NextFrame, 0, {}}; }
        Awaiter await_transform(WaitUntil w) { return {this, WaitKind::Until, 0, std::move(w.condition)}; }

        std::exception_ptr exception;
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_{};
};

// Identifies a started task; 0 means none.
using TaskId = std::uint64_t;

}  // namespace Platform
