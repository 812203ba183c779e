/*
 * Forwards a component's calls to its game object, its world and the world's scheduler, keeping
 * little state of its own. Identity and world lookups go through the owner pointer, so they need a
 * component already attached to an object.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

std::string demangleTypeName(const std::type_info& ti) {
  int status = 0;
  // The demangler allocates this buffer with malloc, so it must be freed; on failure the raw name
  // is used.
  char* d = abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : ti.name();
  std::free(d);
  return out;
}

Component::~Component() = default;

const std::string& Component::typeName() const { return type_->name; }
Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }
const std::string& Component::name() const { return go_->name; }
const std::string& Component::tag() const { return go_->tag; }
bool Component::CompareTag(std::string_view t) const { return go_->tag == t; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an owner yet, as in a constructor, only the flag is stored.
  if (go_) go_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && go_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine r) { return world().startRoutine(*this, std::move(r)); }
void Component::StopAllCoroutines() { world().scheduler().stopAllOf(*this); }

void Component::Invoke(std::string n, float seconds, std::function<void()> fn) {
  // The zero rate makes this the same request as InvokeRepeating with rate 0.
  world().scheduler().addInvoke(*this, std::move(n), seconds, 0, std::move(fn));
}
void Component::InvokeRepeating(std::string n, float seconds, float rate, std::function<void()> fn) {
  world().scheduler().addInvoke(*this, std::move(n), seconds, rate, std::move(fn));
}
void Component::CancelInvoke(std::string_view n) { world().scheduler().cancelInvokes(*this, n, false); }
// The flag sets this apart from CancelInvoke(""), which passes false.
void Component::CancelInvoke() { world().scheduler().cancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view n) const { return go_->world().scheduler().isInvoking(*this, n); }

}  // namespace engine
