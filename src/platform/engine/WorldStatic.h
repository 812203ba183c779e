#pragma once
// A "static" field of a game class that lives in the current World, not in the process: every
// test builds a fresh world and nothing leaks between tests.
//   static engine::WorldStatic<engine::Ref<RXAdsManager>> _instance;   // in the class
//   engine::WorldStatic<engine::Ref<RXAdsManager>> RXAdsManager::_instance;   // in the .cpp
// Reads and writes reach World::current(); the value starts as `initial` in each new world.
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
std::size_t nextWorldStaticSlot();
struct WorldStaticBox {
  virtual ~WorldStaticBox() = default;
};
template <class T>
struct WorldStaticValue final : WorldStaticBox {
  explicit WorldStaticValue(const T& v) : value(v) {}
  T value;
};
// Implemented in World.cpp: the box of `slot` in the current world, or null.
WorldStaticBox* worldStaticGet(std::size_t slot);
WorldStaticBox* worldStaticPut(std::size_t slot, std::unique_ptr<WorldStaticBox> box);
}  // namespace detail

template <class T>
class WorldStatic {
 public:
  WorldStatic() : WorldStatic(T{}) {}
  explicit WorldStatic(T initial) : slot_(detail::nextWorldStaticSlot()), initial_(std::move(initial)) {}
  WorldStatic(const WorldStatic&) = delete;

  T& get() const {
    auto* b = detail::worldStaticGet(slot_);
    if (!b) b = detail::worldStaticPut(slot_, std::make_unique<detail::WorldStaticValue<T>>(initial_));
    return static_cast<detail::WorldStaticValue<T>*>(b)->value;
  }
  operator T&() const { return get(); }
  T& operator*() const { return get(); }
  // For a WorldStatic<Ref<X>>, `instance->f()` reaches X's f (the Ref's arrow chains on).
  decltype(auto) operator->() const {
    if constexpr (requires(T& t) { t.operator->(); }) return (get());
    else return &get();
  }
  template <class U>
  WorldStatic& operator=(U&& v) { get() = std::forward<U>(v); return *this; }
  explicit operator bool() const { return static_cast<bool>(get()); }

 private:
  std::size_t slot_;
  T initial_;
};

}  // namespace engine
