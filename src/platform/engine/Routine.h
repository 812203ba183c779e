#pragma once
// Timed routines: C++20 coroutines started on a component with StartCoroutine. A routine runs
// synchronously up to its first suspension, then is resumed by the world after Update, once its
// awaitable is satisfied:
//   co_await NextFrame{};                  the next frame
//   co_await WaitForSeconds{s};            s seconds of game (scaled) time; at least one frame
//   co_await WaitForSecondsRealtime{s};    s seconds of real time; at least one frame
//   co_await WaitForFixedUpdate{};         after the next fixed step
//   co_await WaitUntil{pred};              the first frame after this one in which pred() holds
//   co_await handle;                       until another routine (a RoutineHandle) has ended
// A routine stops when its component's object is deactivated or destroyed, or on StopCoroutine /
// StopAllCoroutines; disabling the component alone does not stop it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"

namespace engine {

class Component;
class Scheduler;

enum class RoutineStatus { Running, Finished, Stopped };

enum class WaitKind { None, NextFrame, Seconds, Realtime, FixedUpdate, Until, Routine };

struct RoutineState {
  std::coroutine_handle<> handle;  // owned; destroyed by the scheduler
  Component* owner = nullptr;
  std::shared_ptr<ObjectHandle> ownerHandle;  // tells whether the owner still exists
  RoutineStatus status = RoutineStatus::Running;
  WaitKind wait = WaitKind::None;
  double until = 0;        // Seconds: game time; Realtime: real time
  long long frame = 0;     // frame in which it suspended
  std::function<bool()> pred;
  std::shared_ptr<RoutineState> awaited;  // WaitKind::Routine
  bool resuming = false;   // inside resume(): destruction is deferred until it returns
  Scheduler* scheduler = nullptr;  // the table that holds it; null once that table is cleared
  std::exception_ptr error;
  ~RoutineState() { if (handle) handle.destroy(); }
};

// What StartCoroutine returns: an explicit state and an idempotent stop.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
  RoutineStatus status() const { return s_ ? s_->status : RoutineStatus::Stopped; }
  bool running() const { return status() == RoutineStatus::Running; }
  void stop();  // no-op when already ended
  const std::shared_ptr<RoutineState>& state() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

  bool await_ready() const noexcept { return !running(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    RoutineState* me = h.promise().state;
    me->wait = WaitKind::Routine;
    me->awaited = s_;
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> s_;
};

// The coroutine type of every routine: `engine::Routine Blink() { ... co_await ...; }`.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // set by StartCoroutine before the first resume
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { if (state) state->error = std::current_exception(); }
  };
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() { if (h_) h_.destroy(); }
  std::coroutine_handle<promise_type> release() { auto h = h_; h_ = nullptr; return h; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

namespace detail {
long long currentFrame();
double currentTime();
double currentRealtime();
template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().state->wait = K;
    h.promise().state->frame = currentFrame();
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct WaitForFixedUpdate : detail::SimpleWait<WaitKind::FixedUpdate> {};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    auto* s = h.promise().state;
    s->wait = WaitKind::Seconds;
    s->frame = detail::currentFrame();
    s->until = detail::currentTime() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    auto* s = h.promise().state;
    s->wait = WaitKind::Realtime;
    s->frame = detail::currentFrame();
    s->until = detail::currentRealtime() + seconds;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    auto* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->frame = detail::currentFrame();
    s->pred = std::move(pred);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
