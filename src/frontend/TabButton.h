#pragma once
// One tab of a TabGroup. Its first child is its selected look. A click (through the Button on
// the same object) selects it; pointer enter and exit do nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace game {

class TabGroup;

class TabButton : public engine::Component {
 public:
  engine::Ref<TabGroup> tabGroup;
  engine::Ref<engine::ui::Image> background;

  void OnPointerClick();
  void OnPointerEnter();
  void OnPointerExit();

  void Awake() override;
  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
