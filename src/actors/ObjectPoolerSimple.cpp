/*
 * Keeps copies of one template object and hands out inactive ones for reuse. Start fills the list
 * with hidden copies, GetPooledObject searches it and may grow it, and DestroyPooledObject gives
 * an object back merely by deactivating it. Being inactive is the only mark of a free copy, so a
 * caller must activate what it receives before the next request, or the same object can be handed
 * out twice.
 */
#include "actors/ObjectPoolerSimple.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace Tavish::Components::ObjectPooling {

engine::WorldStatic<engine::Ref<ObjectPoolerSimple>> ObjectPoolerSimple::instance;

void ObjectPoolerSimple::Awake() { instance = this; }

void ObjectPoolerSimple::Start() {
  pooledObjectsList.clear();
  if (!pooledObject) return;
  for (int32_t i = 0; i < pooledAmount; ++i) makeCopy().SetActive(false);
}

engine::GameObject& ObjectPoolerSimple::makeCopy() {
  engine::GameObject& copy = world().Instantiate(*pooledObject);
  lastCreated = &copy;
  pooledObjectsList.emplace_back(&copy);
  pooledCount = int32_t(pooledObjectsList.size());
  return copy;
}

void ObjectPoolerSimple::pruneDestroyed() {
  // A reference to a destroyed object tests false; dropping it here lets the search dereference
  // every entry and makes room under maxGrowAmount.
  std::erase_if(pooledObjectsList, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  pooledCount = int32_t(pooledObjectsList.size());
}

engine::GameObject* ObjectPoolerSimple::GetPooledObject() {
  pruneDestroyed();
  for (auto& r : pooledObjectsList)
    if (!r->activeInHierarchy()) return r.get();
  // The limit covers the whole list, not just the growth: with 10 copies listed and a limit of 15,
  // five more can be made.
  if (isPoolGrow && pooledObject && int64_t(pooledObjectsList.size()) < int64_t(maxGrowAmount)) return &makeCopy();
  return nullptr;
}

void ObjectPoolerSimple::DestroyPooledObject(engine::GameObject* go) {
  if (go) go->SetActive(false);
}

void ObjectPoolerSimple::reflect(engine::FieldVisitor& v) {
  v.field("pooledObject", pooledObject);
  v.field("pooledAmount", pooledAmount);
  v.field("isPoolGrow", isPoolGrow);
  v.field("maxGrowAmount", maxGrowAmount);
  v.field("pooledObjectsList", pooledObjectsList);
  v.field("lastCreated", lastCreated);
  v.field("pooledCount", pooledCount);
}

void ObjectPoolerSimple::operations(engine::OperationList& ops) {
  ops.add("GetPooledObject", [this](const engine::OperationArg&) { GetPooledObject(); });
  // What a user of the pool does: take one and show it.
  ops.add("TakePooledObject", [this](const engine::OperationArg&) {
    if (engine::GameObject* go = GetPooledObject()) go->SetActive(true);
  });
}

}  // namespace Tavish::Components::ObjectPooling
