// Routine: a timed routine written as a C++20 coroutine.
//
//     Routine Slice() { while (left > 0) { Cut(); co_await Wait(0.1f); } }
//     StartRoutine(this, Slice());
//
// The routine runs synchronously up to its first co_await, then the scheduler resumes it when
// its wait is over. It ends with its component (destroyed or disabled) or by StopAllRoutines.
// Awaiting another Routine runs that one to its end first.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    enum class WaitKind { None, Seconds, NextFrame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // co_await OtherRoutine();
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
        awaiting.promise().wait = WaitKind::Child;
        awaiting.promise().child = Release();
        awaiting.promise().child.promise().parent = awaiting;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct Wait {
    // Spelt out for compilers without parenthesised aggregate initialisation (clang 14, which
    // builds the fuzz targets).
    explicit Wait(float s = 0.0f) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
