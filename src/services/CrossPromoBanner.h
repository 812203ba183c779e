#pragma once
// The cross-promotion banner: shown over paused missions, hidden again on resume. Keeps and logs
// what it is asked. A persistent single instance, like the icons controller.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace game {

class CrossPromoBanner : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<CrossPromoBanner>> _instance;
  static CrossPromoBanner* Instance();  // the live instance or null

  bool bannerVisible = false;
  std::vector<std::string> requests;  // "ShowCrossPromoBanner", "HideCrossPromoBanner"

  void ShowCrossPromoBanner();
  void HideCrossPromoBanner();

  void Awake() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
