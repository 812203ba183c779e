#pragma once
// engine::Scheduler: the world's timed routines and delayed calls (Invoke), resumed and fired at
// their points of the frame (see Component.h). One per World; components reach it through the
// world (StartCoroutine, Invoke, ...), never directly.
//
// Lifetime: a routine's state is shared with the RoutineHandles given out; the scheduler owns the
// coroutine frame until the routine ends (finished or stopped), when the frame is destroyed (at
// once, or once the routine's own resume() returns when it stopped itself). Ended routines are
// dropped from the table at the end of the frame (prune()).
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
 public:
  explicit Scheduler(const TimeState& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- routines ---
  // Runs the routine synchronously to its first suspension and keeps it if it is still running.
  // The owner must be live (the world checks). An exception thrown by the routine is rethrown.
  RoutineHandle start(Component& owner, std::coroutine_handle<Routine::promise_type> h);
  // The one way a routine is stopped (StopCoroutine, StopAllCoroutines, deactivation,
  // destruction, an owner gone): idempotent; a routine stopping itself runs on to its next
  // suspension and its frame goes once its resume() returns.
  static void stop(RoutineState& s);
  void stopAllOf(const Component& owner);
  // Routines whose wait is over: the fixed pass resumes those waiting for the fixed step, the
  // frame pass all others (never in the frame they suspended in, except awaiting a routine).
  void resume(bool fixedPass);

  // --- delayed calls, in game (scaled) time ---
  void addInvoke(Component& owner, std::string name, double delay, double rate, std::function<void()> fn);
  void cancelInvokes(const Component& owner, std::string_view name, bool all);
  bool isInvoking(const Component& owner, std::string_view name) const;
  void runInvokes();

  // A destroyed component: its routines stop and its delayed calls are cancelled.
  void forget(const Component& owner);
  // Drops ended routines from the table (end of the frame).
  void prune();
  // Everything stops (the world is going).
  void clear();

  std::size_t routineCount() const { return routines_.size(); }
  std::size_t invokeCount() const { return invokes_.size(); }

 private:
  struct InvokeEntry {
    const Component* owner;
    std::shared_ptr<ObjectHandle> ownerHandle;
    std::string name;
    double due;
    double rate;  // <= 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };
  // Resumes one routine and ends it when it finished or stopped itself meanwhile.
  void resumeOne(RoutineState& s);

  const TimeState& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<InvokeEntry> invokes_;
  bool ended_ = false;  // some routine ended since the last prune
};

}  // namespace engine
