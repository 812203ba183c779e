#pragma once
// Something drawn on the minimap: its icon and, optionally, a circle area around it (a flag's
// capture zone). Either can be hidden; a hidden item is not drawn.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kits {

class MinimapItem : public engine::Component {
 public:
  bool visible = true;
  bool circleVisible = true;
  float circleRadius = 0;                        // units; 0 for no circle
  engine::Ref<engine::GameObject> circleArea;    // the circle's own object, deactivated with it

  void HideItem() { visible = false; }
  void ShowItem() { visible = true; }
  void HideCircleArea();
  void ShowCircleArea();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace kits
