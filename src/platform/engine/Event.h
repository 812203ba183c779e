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
    entries_->push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }
  // A listener removed while an Invoke runs is not called afterwards; its closure lives on until
  // that Invoke is done with it (a listener may remove itself).
  void RemoveListener(Id id) {
    auto& v = *entries_;
    for (auto it = v.begin(); it != v.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        v.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : *entries_) e->removed = true;
    entries_->clear();
  }
  std::size_t listenerCount() const { return entries_->size(); }
  void Invoke(Args... args) const {
    auto snapshot = *entries_;  // listeners may add or remove listeners meanwhile
    for (auto& e : snapshot)
      if (!e->removed && e->fn) e->fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  Event() = default;
  // A copied event (Instantiate copies components) starts with no listeners: wiring is per object.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }

 private:
  struct Entry {
    Id id;
    Listener fn;
    bool removed;
  };
  std::unique_ptr<std::vector<std::shared_ptr<Entry>>> entries_ = std::make_unique<std::vector<std::shared_ptr<Entry>>>();
  Id nextId_ = 0;
};

}  // namespace engine
