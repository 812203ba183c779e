#pragma once
// An arrow (or bolt) stuck in something: kinematic, its box collider a trigger, parented to what
// it hit. Release lets it fall: detached, rigid body dynamic, collider solid, tagged "Usable".
#include "platform/engine/Component.h"

namespace fpskit {

class StuckArrow : public engine::Component {
 public:
  bool falling = false;

  void Release();

  void reflect(engine::FieldVisitor& v) override { v.field("falling", falling); }
};

}  // namespace fpskit
