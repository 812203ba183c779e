/*
 * Keeps the scene object that carries the server selection alive across scene loads. Instance
 * finds it on demand and Start marks it as persistent even if nobody has asked for it; the
 * selection itself is only exposed to the field visitor.
 */
#include "services/RXAllPluginsDonotDestroy.h"

#include "platform/engine/World.h"

namespace game {

engine::WorldStatic<engine::Ref<RXAllPluginsDonotDestroy>> RXAllPluginsDonotDestroy::_instance;

RXAllPluginsDonotDestroy* RXAllPluginsDonotDestroy::Instance() {
  auto& inst = _instance.get();
  if (!inst) {
    auto& w = engine::World::current();
    if (auto* found = w.FindObjectOfType<RXAllPluginsDonotDestroy>()) {
      inst = found;
      if (w.app().isPlaying) w.DontDestroyOnLoad(found->gameObject());
    }
  }
  return inst.get();
}

void RXAllPluginsDonotDestroy::Start() { world().DontDestroyOnLoad(gameObject()); }

void RXAllPluginsDonotDestroy::reflect(engine::FieldVisitor& v) { v.field("_domianNameURL", _domianNameURL); }

}  // namespace game
