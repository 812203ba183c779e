#pragma once
// A list of handlers for one SDK event. Handlers run in subscription order on the thread that emits
// (for the ads network: the thread that calls tick). Emitting walks a snapshot, so a handler may
// subscribe or unsubscribe others, or re-enter the network, without breaking the walk; a handler
// removed during an emit still sees that emit.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for unsubscribe; ids are never reused within one event. Empty handlers are ignored
  // and get id 0.
  int subscribe(Handler handler) {
    if (!handler) return 0;
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }

  // Idempotent: an unknown or already removed id does nothing.
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }

  void emit(const Args&... args) const {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) e.handler(args...);
  }

  std::size_t handlerCount() const { return handlers_.size(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace sdk
