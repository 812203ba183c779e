/*
 * Turns an object into a path of indices, root first and then child by child, and walks such a
 * path back to whatever object stands there now.
 */
#include "platform/engine/SessionTap.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

std::vector<uint32_t> OutsideEvent::pathOf(const GameObject& go) {
  std::vector<uint32_t> path;
  const Transform* t = &go.transform();
  // Indices are gathered from the object upward, hence the reverse below: the third child of the
  // second root gives 2, then 1, and ends as {1, 2}.
  for (; t->parent(); t = t->parent()) path.push_back(uint32_t(t->GetSiblingIndex()));
  const std::vector<GameObject*> roots = go.world().roots();
  const auto it = std::find(roots.begin(), roots.end(), &t->gameObject());
  path.push_back(uint32_t(it - roots.begin()));  // a template's root is past the end: found nowhere
  std::reverse(path.begin(), path.end());
  return path;
}

GameObject* OutsideEvent::find(World& w, const std::vector<uint32_t>& path) {
  if (path.empty()) return nullptr;
  const std::vector<GameObject*> roots = w.roots();
  // Equality must fail too: pathOf gives exactly the root count for a root not in the list.
  if (path[0] >= roots.size()) return nullptr;
  Transform* t = &roots[path[0]]->transform();
  for (std::size_t i = 1; i < path.size(); ++i) {
    const auto& kids = t->children();
    // The hierarchy may have fewer children here than when the path was taken.
    if (path[i] >= kids.size()) return nullptr;
    t = kids[path[i]];
  }
  return &t->gameObject();
}

}  // namespace engine
