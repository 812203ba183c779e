/*
 * Redraws the minimap by moving a fixed pool of marker images. Each pass turns and scales world
 * positions around the player, gives flags, allies and enemies the next markers in turn, and hides
 * what is left over.
 */
#include "scenes/MiniMapView.h"

#include <algorithm>
#include <cmath>

#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/kits/MinimapItem.h"
#include "platform/engine/GameObject.h"

namespace scenes {

void MiniMapView::LateUpdate() {
  auto* map = GetComponent<engine::ui::RectTransform>();
  if (!map || !player) return;
  const engine::Vector3 at = player->position(), ahead = player->forward();
  // The player's heading, so that ahead is up on the map.
  const float heading = std::atan2(ahead.x, ahead.z);
  // Facing +x gives c = 0 and s = 1, so a thing 10 units ahead (dx = 10, dz = 0) lands at (0, 10),
  // straight up.
  const float c = std::cos(heading), s = std::sin(heading);
  const engine::ui::Rect box = map->canvasRect();
  const float half = std::min(box.width, box.height) / 2 - 6;  // canvas units, inside the frame
  // Counts markers used. When the pool runs out, further things are dropped, so the order of calls
  // below is a priority: flags, allies, enemies.
  std::size_t next = 0;
  auto place = [&](engine::Vector3 where, engine::Color colour, float size) {
    if (next >= markers.size()) return;
    engine::ui::Image* dot = markers[next].get();
    if (!dot) return;
    ++next;
    const float dx = where.x - at.x, dz = where.z - at.z;
    // Turned by the heading: right of the player is right on the map, ahead is up.
    engine::Vector2 p{dx * c - dz * s, dx * s + dz * c};
    // Range must be above zero, as it divides here.
    p = {p.x / range * half, p.y / range * half};
    // Scaling both axes alike keeps the direction: with half = 94, (188, 94) becomes (94, 47).
    const float far = std::max(std::fabs(p.x), std::fabs(p.y));
    if (far > half) p = {p.x * half / far, p.y * half / far};
    auto* rt = dot->GetComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = p;
    rt->sizeDelta = {size, size};
    dot->color = colour;
    if (!dot->gameObject().activeSelf()) dot->gameObject().SetActive(true);
  };
  for (auto& f : flags)
    if (auto* flag = f.get(); flag && flag->activeInHierarchy())
      if (auto* item = flag->GetComponent<kits::MinimapItem>(); item && item->visible)
        place(flag->transform().position(), {1, 0.82f, 0.1f, 1}, 12);
  if (auto* r = registry.get()) {
    for (auto& n : r->allies)
      if (n) place(n->transform().position(), {0.35f, 0.65f, 1, 1}, 9);
    for (auto& n : r->enemies)
      if (n) place(n->transform().position(), {0.95f, 0.2f, 0.15f, 1}, 8);
  }
  // Clears markers left from a pass that needed more.
  for (std::size_t i = next; i < markers.size(); ++i)
    if (auto* dot = markers[i].get(); dot && dot->gameObject().activeSelf()) dot->gameObject().SetActive(false);
}

void MiniMapView::reflect(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("registry", registry);
  v.field("flags", flags);
  v.field("markers", markers);
  v.field("range", range);
}

}  // namespace scenes
