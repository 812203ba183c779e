#pragma once
// The persistent scene object whose one setting picks the configuration server.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "services/DomainName.h"

namespace game {

class RXAllPluginsDonotDestroy : public engine::Component {
 public:
  DomainName _domianNameURL = DomainName::NONE;  // set in the scene, never written by code

  static engine::WorldStatic<engine::Ref<RXAllPluginsDonotDestroy>> _instance;
  // The stored instance, else the first one found in the loaded scenes (then kept and marked to
  // survive scene loads while playing); may be null.
  static RXAllPluginsDonotDestroy* Instance();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
