/*
 * Hands out and takes back objects by pool index, reusing the most recently returned one first and
 * instantiating the prototype only when no live idle object is left.
 */
#include "kit/fpskit/ObjectPool.h"

#include "platform/engine/World.h"

namespace fpskit {

ObjectPool* ObjectPool::find(engine::World& w) { return w.FindObjectOfType<ObjectPool>(true); }

engine::GameObject* ObjectPool::Spawn(int index, engine::Vector3 position, engine::Quaternion rotation) {
  if (index <= 0 || index >= int(pools.size())) return nullptr;
  Pool& p = pools[std::size_t(index)];
  while (!p.idle.empty()) {
    engine::Ref<engine::GameObject> r = p.idle.back();
    p.idle.pop_back();
    // A reference that has gone null while idle is dropped, and the next one is tried.
    if (!r) continue;
    r->transform().SetParent(nullptr);
    r->transform().SetPositionAndRotation(position, rotation);
    // Activated last, so whatever reacts to activation already sees the new place.
    r->SetActive(true);
    return r.get();
  }
  if (!p.prototype) return nullptr;
  ++p.created;
  return &world().Instantiate(*p.prototype, position, rotation);
}

bool ObjectPool::Recycle(int index, engine::GameObject& go) {
  if (index <= 0 || index >= int(pools.size())) return false;
  go.SetActive(false);
  go.transform().SetParent(&transform());
  pools[std::size_t(index)].idle.emplace_back(&go);
  return true;
}

}  // namespace fpskit
