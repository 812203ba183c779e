#include "platform/fpskit/NavPath.h"

namespace fpskit {

std::vector<engine::Vector3> NavPath::find(engine::World& w, engine::Vector3 from, engine::Vector3 to) {
  (void)w;
  (void)from;
  return {to};
}

}  // namespace fpskit
