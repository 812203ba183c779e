/*
 * Gives each object, copies included, its own handle and a fresh id from an atomic counter.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(nextId++) { handle_->target = this; }
Object::Object(const Object&) : Object() {}
// References may still share the handle after this, so its target is emptied.
Object::~Object() { handle_->target = nullptr; }

}  // namespace engine
