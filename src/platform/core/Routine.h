// Timed sequences: C++20 coroutines owned by a component and resumed by the world once per frame.
//
//     Routine Door::open() {
//         for (int i = 0; i < 90; ++i) { transform().rotate({0, 1, 0}); co_await nextFrame(); }
//     }
//     RoutineHandle h = startRoutine(open());   // runs at once up to the first co_await
//
// `co_await wait(s)` resumes on the first frame at least `s` seconds of scaled game time later, and never
// in the frame it was asked (time scale 0 holds it forever); `waitRealtime` counts real time;
// `nextFrame()` resumes next frame; `co_await other()` runs another sequence inside this one.
// A sequence stops when stopped, when it finishes, or when its owner is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class Component;
namespace detail {
struct Life;
struct RoutineState;
}   // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Takes the coroutine out (the world owns it from then on).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
enum class WaitKind { None, GameTime, RealTime, Frame, Child, Condition };

struct RoutineState {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::int64_t suspendFrame = 0;
    std::shared_ptr<RoutineState> child;
    std::function<bool()> condition;
    bool running = false;
    bool done = false;
    bool stopped = false;
};
}   // namespace detail

/// Refers to a started sequence. Inert once the sequence has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    // A copied component (an object copied while it runs) must not be able to stop its original's
    // sequences, so a copy-constructed handle starts inert. Moves and assignments hand the sequence on.
    RoutineHandle(const RoutineHandle&) {}
    RoutineHandle(RoutineHandle&&) noexcept = default;
    RoutineHandle& operator=(const RoutineHandle&) = default;
    RoutineHandle& operator=(RoutineHandle&&) noexcept = default;
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    void reset() { state_.reset(); }

private:
    friend class Component;
    friend class World;
    friend class Routine;
    std::weak_ptr<detail::RoutineState> state_;
};

struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (at least one frame).
inline WaitAwaiter wait(float seconds) { return {detail::WaitKind::GameTime, seconds, {}}; }
/// Waits `seconds` of real time, whatever the time scale (at least one frame).
inline WaitAwaiter waitRealtime(float seconds) { return {detail::WaitKind::RealTime, seconds, {}}; }
/// Waits one frame.
inline WaitAwaiter nextFrame() { return {detail::WaitKind::Frame, 0, {}}; }
/// Waits until `condition` holds, tested once a frame from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {detail::WaitKind::Condition, 0, std::move(condition)};
}

}   // namespace platform
