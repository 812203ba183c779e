#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
constexpr double kTimeEps = 1e-9;
}  // namespace

Scheduler::~Scheduler() { clear(); }

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Scheduler::start(Component& owner, std::coroutine_handle<Routine::promise_type> h) {
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = &owner;
  s->ownerHandle = owner.handle();
  s->scheduler = this;
  h.promise().state = s.get();
  routines_.push_back(s);
  resumeOne(*s);
  return RoutineHandle(s);
}

void Scheduler::stop(RoutineState& s) {
  if (s.status != RoutineStatus::Running) return;
  s.status = RoutineStatus::Stopped;
  if (s.scheduler) s.scheduler->ended_ = true;
  // A routine stopping itself keeps running to its next suspension; resumeOne destroys its
  // frame once resume() has returned.
  if (!s.resuming && s.handle) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

void Scheduler::stopAllOf(const Component& owner) {
  // By index: stopping destroys frames, whose locals may start or stop other routines.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->owner == &owner) stop(*s);
  }
}

void Scheduler::resumeOne(RoutineState& s) {
  s.resuming = true;
  s.handle.resume();
  s.resuming = false;
  if (s.status == RoutineStatus::Running && s.handle.done()) s.status = RoutineStatus::Finished;
  if (s.status != RoutineStatus::Running) {
    s.handle.destroy();
    s.handle = nullptr;
    ended_ = true;
  }
  if (s.error) std::rethrow_exception(std::exchange(s.error, nullptr));
}

void Scheduler::resume(bool fixedPass) {
  // Routines started during the pass wait for the next one.
  const std::size_t n = routines_.size();
  const long long frame = time_.frameCount;
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->status != RoutineStatus::Running) continue;
    if (!s->ownerHandle->target) {
      stop(*s);
      continue;
    }
    bool ready = false;
    if (fixedPass) {
      ready = s->wait == WaitKind::FixedUpdate;
    } else {
      switch (s->wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = s->frame < frame; break;
        case WaitKind::Seconds: ready = s->frame < frame && time_.time + kTimeEps >= s->until; break;
        case WaitKind::Realtime: ready = s->frame < frame && time_.realtimeSinceStartup + kTimeEps >= s->until; break;
        case WaitKind::Until: ready = s->frame < frame && s->pred && s->pred(); break;
        case WaitKind::Routine: ready = !s->awaited || s->awaited->status != RoutineStatus::Running; break;
        case WaitKind::FixedUpdate: ready = false; break;
      }
      if (s->status != RoutineStatus::Running) continue;  // a predicate may stop it
    }
    if (!ready) continue;
    s->wait = WaitKind::None;
    s->pred = nullptr;
    s->awaited.reset();
    s->frame = frame;
    resumeOne(*s);
  }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Scheduler::addInvoke(Component& owner, std::string name, double delay, double rate, std::function<void()> fn) {
  invokes_.push_back({&owner, owner.handle(), std::move(name), time_.time + std::max(0.0, delay), rate, std::move(fn)});
}

void Scheduler::cancelInvokes(const Component& owner, std::string_view name, bool all) {
  for (auto& e : invokes_)
    if (e.owner == &owner && (all || e.name == name)) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
  for (auto& e : invokes_)
    if (e.owner == &owner && !e.cancelled && e.name == name) return true;
  return false;
}

void Scheduler::runInvokes() {
  if (invokes_.empty()) return;
  const std::size_t n = invokes_.size();  // calls added by these wait for the next frame
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled) {
      any = true;
      continue;
    }
    if (!invokes_[i].ownerHandle->target) {
      invokes_[i].cancelled = true;
      any = true;
      continue;
    }
    if (time_.time + kTimeEps < invokes_[i].due) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes and move the table
    if (invokes_[i].rate > 0) invokes_[i].due += invokes_[i].rate;
    else {
      invokes_[i].cancelled = true;
      any = true;
    }
    fn();
  }
  if (any) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Owners gone, the end of the frame, the end of the world

void Scheduler::forget(const Component& owner) {
  stopAllOf(owner);
  cancelInvokes(owner, {}, true);
}

void Scheduler::prune() {
  if (!ended_) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->status != RoutineStatus::Running; });
  ended_ = false;
}

void Scheduler::clear() {
  // Handles given out may outlive this table: they must not reach it afterwards.
  // By index: a frame destroyed here may start or stop routines.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    stop(*s);
    s->scheduler = nullptr;
  }
  routines_.clear();
  invokes_.clear();
  ended_ = false;
}

}  // namespace engine
