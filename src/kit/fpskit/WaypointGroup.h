#pragma once
// A patrol route: the children of this object, in order, are its waypoints. A patrol parent's
// children each carry one of these.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fpskit {

class WaypointGroup : public engine::Component {
 public:
  float arriveDistance = 0.75f;  // units from a waypoint that count as reaching it

  int count() const;
  // World position of waypoint i (wraps around); the group's own position when it has none.
  engine::Vector3 waypoint(int i) const;

  void reflect(engine::FieldVisitor& v) override { v.field("arriveDistance", arriveDistance); }
};

}  // namespace fpskit
