#pragma once
// Pools of reusable objects, one per index (index 0 means "not pooled" to callers). Spawn takes
// an idle object of the pool (or copies the pool's template), Recycle puts one back: it goes
// under the pool's transform, inactive.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine { class World; }

namespace fpskit {

class ObjectPool : public engine::Component {
 public:
  struct Pool {
    engine::Ref<engine::GameObject> prototype;            // template copied when the pool is dry
    std::vector<engine::Ref<engine::GameObject>> idle;    // recycled, inactive
    int created = 0;
    void reflect(engine::FieldVisitor& v) {
      v.field("prototype", prototype);
      v.field("idle", idle);
      v.field("created", created);
    }
  };
  std::vector<Pool> pools;   // by index; [0] unused

  static ObjectPool* find(engine::World& w);

  // Null for an index without a pool.
  engine::GameObject* Spawn(int index, engine::Vector3 position, engine::Quaternion rotation);
  // Hands `go` back to pool `index`; an index without a pool leaves it as it is and returns false.
  bool Recycle(int index, engine::GameObject& go);

  void reflect(engine::FieldVisitor& v) override { v.field("pools", pools); }
};

}  // namespace fpskit
