#pragma once
// A loading screen: when it first starts it shows a background picture and a tip, each drawn
// uniformly at random; showing the same screen again keeps the first choice. An empty list
// skips its pick.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace game {

class Loading : public engine::Component {
 public:
  std::vector<engine::ui::Sprite> loadingBackGrounds;
  engine::Ref<engine::ui::Image> loadingImageComponent;
  engine::Ref<engine::ui::Text> TextforTips;
  std::vector<std::string> AllTips = DefaultTips();

  static std::vector<std::string> DefaultTips();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
