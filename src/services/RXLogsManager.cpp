/*
 * Formats the services' diagnostic lines and writes them to the current world's log. The component
 * overloads only look up the type name and pass on to the text overloads, so every line gets its
 * prefix from line().
 */
#include "services/RXLogsManager.h"

#include <string>

#include "platform/engine/World.h"

namespace game {

engine::WorldStatic<engine::Ref<RXLogsManager>> RXLogsManager::_instance;

namespace {
std::string line(std::string_view typeName, std::string_view text) {
  std::string s = "RXLogsManager: ";
  s += typeName;
  s += ": ";
  s += text;
  return s;
}
}  // namespace

RXLogsManager* RXLogsManager::Instance() {
  auto& inst = _instance.get();
  if (!inst) {
    auto& w = engine::World::current();
    // Searched again on each call until one is found. The object is made persistent only while the
    // application is playing, and only when this search finds it.
    if (auto* found = w.FindObjectOfType<RXLogsManager>()) {
      inst = found;
      if (w.app().isPlaying) w.DontDestroyOnLoad(found->gameObject());
    }
  }
  return inst.get();
}

void RXLogsManager::DebugLog(const engine::Component& thisClass, std::string_view logstring) {
  DebugLog(std::string_view(thisClass.typeName()), logstring);
}
void RXLogsManager::DebugLog(std::string_view typeName, std::string_view logstring) {
  engine::World::current().log().info(line(typeName, logstring));
}
void RXLogsManager::DebugLogError(const engine::Component& thisClass, std::string_view logsstring) {
  DebugLogError(std::string_view(thisClass.typeName()), logsstring);
}
void RXLogsManager::DebugLogError(std::string_view typeName, std::string_view logsstring) {
  engine::World::current().log().error(line(typeName, logsstring));
}

}  // namespace game
