/*
 * Serves the object's child transforms as a looping route.
 */
#include "kit/fpskit/WaypointGroup.h"

#include "platform/engine/Transform.h"

namespace fpskit {

int WaypointGroup::count() const { return transform().childCount(); }

engine::Vector3 WaypointGroup::waypoint(int i) const {
  int n = count();
  if (n == 0) return transform().position();
  i %= n;
  // With 4 children, -1 % 4 is -1, which becomes 3.
  if (i < 0) i += n;
  return transform().GetChild(i)->position();
}

}  // namespace fpskit
