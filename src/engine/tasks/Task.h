#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace dischost {

/// Until the tasks' turn in a later frame.
struct NextFrame {};
/// Until the end of this frame, after drawing; from there, until the end of the next.
struct EndOfFrame {};
/// Game time, and at least until the next frame.
struct Seconds {
    double count;
};
/// Real time, and at least until the next frame.
struct RealSeconds {
    double count;
};

/// Work that goes on elsewhere: a request, a load, a started task.
template <class T>
concept Operation = requires(T& operation)
{
    {
        operation.IsDone()
        } -> std::convertible_to<bool>;
};

/// A resumable routine on the main thread. It does nothing until a TaskGroup starts it or another task awaits it.
/// Stopping it unwinds its locals. Take parameters by value, and do not make one from a capturing lambda.
///
///     co_await NextFrame{};              // or EndOfFrame{}, Seconds{2}, RealSeconds{2}
///     co_await request;                  // a named Operation or shared pointer to one; asked once a frame
///     Task step = Download(name);
///     co_await step;                     // runs it as part of this task, and passes on what it throws
///
/// Nothing else can be awaited, because g++ 12 miscompiles temporaries with destructors in the operand.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    struct Wait {
        enum { Frame, FrameEnd, GameTime, RealTime, Poll, Child } kind = Frame;
        double seconds = 0;
        void* subject = nullptr;
        bool (*isDone)(void*) = nullptr;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr failure;

        Task get_return_object() { return Task(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct Pause {
            bool ready = false;
            const std::exception_ptr* failure = nullptr;

            bool await_ready() const { return ready; }
            void await_suspend(Coroutine) const {}
            void await_resume() const
            {
                if (failure && *failure)
                    std::rethrow_exception(*failure);
            }
        };

        Pause await_transform(NextFrame) { return Until({Wait::Frame}); }
        Pause await_transform(EndOfFrame) { return Until({Wait::FrameEnd}); }
        Pause await_transform(Seconds span) { return Until({Wait::GameTime, span.count}); }
        Pause await_transform(RealSeconds span) { return Until({Wait::RealTime, span.count}); }

        Pause await_transform(Task& child)
        {
            wait = {Wait::Child, 0, child.coroutine_.address()};
            return {child.coroutine_.done(), &child.coroutine_.promise().failure};
        }

        template <Operation T>
        Pause await_transform(T& operation)
        {
            wait = {Wait::Poll, 0, const_cast<std::remove_const_t<T>*>(&operation),
                    [](void* subject) -> bool { return static_cast<T*>(subject)->IsDone(); }};
            return {operation.IsDone()};
        }

        template <Operation T>
        Pause await_transform(const std::shared_ptr<T>& operation)
        {
            return await_transform(*operation);
        }

        template <class T>
        void await_transform(std::shared_ptr<T>&&) = delete;

    private:
        Pause Until(Wait what)
        {
            wait = what;
            return {};
        }
    };

    Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task()
    {
        if (coroutine_)
            coroutine_.destroy();
    }

    /// True once it has been moved from.
    bool IsEmpty() const { return !coroutine_; }

private:
    friend class RunningTask;
    explicit Task(Coroutine coroutine) : coroutine_(coroutine) {}

    Coroutine coroutine_;
};

} // namespace dischost
