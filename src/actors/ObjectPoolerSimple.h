#pragma once
// A simple object pool: `pooledAmount` inactive copies of `pooledObject` made at start, handed
// out in list order; when all are in use it may grow by one copy at a time up to `maxGrowAmount`.
// Copies destroyed by someone else (a timed destroy, a scene change of their parent) are pruned
// from the list when it is next searched, so they neither come back as empty handles nor count
// against the growth limit.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace Tavish::Components::ObjectPooling {

class ObjectPoolerSimple : public engine::Component {
 public:
  // The last pool that woke (a later pool replaces an earlier one).
  static engine::WorldStatic<engine::Ref<ObjectPoolerSimple>> instance;

  engine::Ref<engine::GameObject> pooledObject;  // template copied into the pool
  int32_t pooledAmount = 0;                       // copies made at start
  bool isPoolGrow = false;                        // may the pool grow past pooledAmount
  int32_t maxGrowAmount = 0;                      // grows only while it holds fewer live copies than this
  std::vector<engine::Ref<engine::GameObject>> pooledObjectsList;  // creation order
  engine::Ref<engine::GameObject> lastCreated;    // the last copy made
  int32_t pooledCount = 0;                        // runtime: live copies in the list, as last counted

  void Awake() override;
  void Start() override;

  // The first copy in list order that is not active in the scene; a new (active) copy when all
  // are in use and the pool may still grow; otherwise null.
  engine::GameObject* GetPooledObject();
  // Returns `go` to the pool by deactivating it.
  void DestroyPooledObject(engine::GameObject* go);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  engine::GameObject& makeCopy();
  void pruneDestroyed();
};

}  // namespace Tavish::Components::ObjectPooling
