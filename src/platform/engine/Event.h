#pragma once
// A multicast event for button clicks and static event hubs. AddListener returns an id for
// RemoveListener. Invoke calls the listeners present when it starts, in the order added;
// listeners removed during an Invoke are not called afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  Id AddListener(Listener fn) {
    Id id = ++nextId_;
    entries_->push_back({id, std::make_shared<Listener>(std::move(fn))});
    return id;
  }
  void RemoveListener(Id id) {
    auto& v = *entries_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it->id == id) { *it->fn = nullptr; v.erase(it); return; }
  }
  void RemoveAllListeners() {
    for (auto& e : *entries_) *e.fn = nullptr;
    entries_->clear();
  }
  std::size_t listenerCount() const { return entries_->size(); }
  void Invoke(Args... args) const {
    auto snapshot = *entries_;  // listeners may add or remove listeners meanwhile
    for (auto& e : snapshot)
      if (*e.fn) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  Event() = default;
  // A copied event (Instantiate copies components) starts with no listeners: wiring is per object.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> fn;
  };
  std::unique_ptr<std::vector<Entry>> entries_ = std::make_unique<std::vector<Entry>>();
  Id nextId_ = 0;
};

}  // namespace engine
