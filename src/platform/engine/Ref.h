#pragma once
// engine::Ref<T>: the one way an object or component refers to another. A weak handle: it reads
// as empty (null) once its target is destroyed. `if (ref)` means "a live target exists".
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

// Type-erased part, so reflection can visit and re-point references of any type.
class RefBase {
 public:
  Object* object() const { return h_ && h_->target ? h_->target : nullptr; }
  explicit operator bool() const { return object() != nullptr; }
  // Points this reference at `o` when `o` has the reference's type (or clears it for null).
  // Returns false, leaving the reference as it was, on a type mismatch.
  bool assignObject(Object* o) {
    if (!o) { h_.reset(); ptr_ = nullptr; return true; }
    if (!cast_) return false;  // never pointed anywhere: its type is not known here
    void* p = cast_(o);
    if (!p) return false;
    h_ = o->handle();
    ptr_ = p;
    return true;
  }
  // True when this reference was ever pointed somewhere (a destroyed target still counts).
  bool wasSet() const { return h_ != nullptr; }

 protected:
  using CastFn = void* (*)(Object*);
  explicit RefBase(CastFn c) : cast_(c) {}
  std::shared_ptr<ObjectHandle> h_;
  void* ptr_ = nullptr;
  CastFn cast_;
};

template <class T>
class Ref : public RefBase {
 public:
  // Declaring a Ref does not need T complete; pointing it at something does.
  Ref() : RefBase(nullptr) {}
  Ref(std::nullptr_t) : Ref() {}
  Ref(T* p) : Ref() { set(p); }
  Ref(T& p) : Ref() { set(&p); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& o) : Ref() { set(o.get()); }

  Ref& operator=(T* p) { set(p); return *this; }
  Ref& operator=(std::nullptr_t) { set(nullptr); return *this; }

  T* get() const { return h_ && h_->target ? static_cast<T*>(ptr_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  void set(T* p) {
    cast_ = &castTo;
    if (p) { h_ = static_cast<Object*>(p)->handle(); ptr_ = p; }
    else { h_.reset(); ptr_ = nullptr; }
  }
  static void* castTo(Object* o) { return dynamic_cast<T*>(o); }
};

}  // namespace engine
