#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/ShapeGeometry.h"

namespace engine {

namespace {

// Unordered pair of colliders by instance id.
struct PairKey {
  uint64_t lo, hi;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  // Multiplying lo first keeps neighbouring ids apart: a plain lo ^ hi would turn both (2, 3) and
  // (4, 5) into 1.
  std::size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
};
PairKey keyOf(const Collider& a, const Collider& b) {
  uint64_t x = a.instanceId(), y = b.instanceId();
  // Smaller id first, so (7, 3) and (3, 7) are one key and a pair keeps its state whichever side
  // finds it.
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

// A touching pair kept between steps. seenStep is the last step that found it; a pair left with an
// older number at the end of the search has separated.
struct Contact {
  Ref<Collider> a, b;
  uint64_t seenStep = 0;
};

constexpr int kMaxGridCells = 128 * 128;
constexpr int kLargeCells = 256;  // colliders spanning more cells are tested by every query

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(World& w) : world(w) {}

  // Cached per registered collider, parallel to `colliders`.
  struct Entry {
    ColliderShape shape;
    Bounds box;
    GameObject* go = nullptr;
    Rigidbody* body = nullptr;
    CharacterController* cc = nullptr;
    uint32_t layerBit = 1;
    bool trigger = false;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // grid cell range
    // Set for entries kept in largeItems and left out of the cell lists.
    bool large = false;
    // What `shape` was built from: the local pose of the collider's transform and of each parent
    // (nearest first), and the collider's own inputs. snapDepth 0: nothing kept, rebuild.
    struct Snap {
      const Transform* t = nullptr;
      float pose[10] = {};
    };
    static constexpr int kSnapDepth = 4;
    Snap chain[kSnapDepth];
    int snapDepth = 0;
    Collider::ShapeInputs inputs;
  };

  // Copies the ten floats of a local pose (position 3, rotation 4, scale 3) into a plain array,
  // which leaves no padding for memcmp to trip over.
  static void poseOf(const Transform& t, float (&out)[10]) {
    const float v[10] = {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x, t.localRotation.y,
                         t.localRotation.z, t.localRotation.w, t.localScale.x,    t.localScale.y,    t.localScale.z};
    std::memcpy(out, v, sizeof v);
  }
  // Records what e.shape was just built from (when the collider allows it and the chain is short).
  static void remember(Entry& e, const Collider& c) {
    // Cleared first, so that each early return below leaves the entry marked for rebuilding.
    e.snapDepth = 0;
    if (e.cc || !c.shapeInputs(e.inputs)) return;
    int d = 0;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      // The collider's own transform counts as the first link, so three parents still fit and a
      // fourth one means a rebuild at every sync.
      if (d == Entry::kSnapDepth) return;
      e.chain[d].t = t;
      poseOf(*t, e.chain[d].pose);
      ++d;
    }
    e.snapDepth = d;
  }
  // True when every input of e.shape is bit for bit what it was built from.
  static bool unchanged(const Entry& e, const Collider& c) {
    if (e.snapDepth == 0) return false;
    const Transform* t = &c.transform();
    for (int d = 0; d < e.snapDepth; ++d, t = t->parent()) {
      // The pointer is compared before the pose is read: if the chain has become shorter, t is
      // null here and poseOf would dereference it.
      if (t != e.chain[d].t) return false;
      float now[10];
      poseOf(*t, now);
      if (std::memcmp(now, e.chain[d].pose, sizeof now) != 0) return false;
    }
    // A transform left over means that a parent was added above the recorded chain.
    if (t) return false;
    Collider::ShapeInputs in;
    if (!c.shapeInputs(in)) return false;
    // Compared as bytes, so 0 against -0 counts as a change, which costs one needless rebuild and
    // nothing else.
    return std::memcmp(in.v, e.inputs.v, sizeof in.v) == 0;
  }

  World& world;
  std::vector<Collider*> colliders;
  std::vector<Entry> entries;
  std::vector<Rigidbody*> bodies;
  std::vector<std::vector<int>> bodyColliders;  // by body slot: indices into entries

  // Uniform grid over x and z; y is not divided (arenas are flat).
  float cellSize = 4;
  float gx = 0, gz = 0;  // grid origin
  int nx = 0, nz = 0;
  std::vector<int> cellStart, cellItems, largeItems;
  std::vector<uint32_t> cellLayers;  // per cell: the layer bits of what lies in it (a ray skips cells of none it asks for)
  std::vector<uint32_t> itemLayers;  // parallel to cellItems: each item's layer bit (a ray passes over the others unread)
  mutable std::vector<uint32_t> stamp;
  std::vector<char> rebuilt;  // syncAll's: which entries got a new shape
  mutable std::vector<int> solidScratch;  // forEachSolidIn's candidates
  mutable bool solidScratchBusy = false;
  mutable uint32_t queryId = 0;

  bool dirty = true;       // the registry changed: entries must be rebuilt from scratch
  uint64_t staticVersion = ~uint64_t(0);  // world hierarchy version the objects and bodies were read at
  bool gridDirty = true;   // cell lists must be rebuilt from the cached boxes
  // Every entry's cell range is the one its box has in the current grid (moved() keeps it so for
  // each box that changes): a rebuild onto the same grid need not work them out again.
  bool rangesCurrent = false;
  long long syncedFrame = -1, syncedStep = -1, stepCount = 0;

  std::unordered_map<PairKey, Contact, PairKeyHash> triggers, collisions;

  // --- sync ---
  // What only changes with the registry or the hierarchy (parents, components): the object,
  // whether it is a character, and the body it belongs to (a search up the parents).
  void fillStatic(int i) {
    Collider* c = colliders[std::size_t(i)];
    Entry& e = entries[std::size_t(i)];
    e.go = &c->gameObject();
    e.cc = dynamic_cast<CharacterController*>(c);
    Rigidbody* b = c->attachedRigidbody();
    e.body = b && b->slot_ >= 0 ? b : nullptr;
  }
  // What scripts may change at any time through plain fields: the pose, the layer, the trigger flag.
  // Returns whether the shape was rebuilt (false: its inputs had not changed since the last build).
  bool fillPose(int i) {
    Collider* c = colliders[std::size_t(i)];
    Entry& e = entries[std::size_t(i)];
    const uint32_t layerBit = 1u << (unsigned(e.go->layer) & 31u);
    if (layerBit != e.layerBit) gridDirty = true;  // its cells' layer bits are made again
    e.layerBit = layerBit;
    e.trigger = c->isTrigger && !e.cc;
    if (unchanged(e, *c)) return false;
    e.shape = c->worldShape();
    e.box = e.shape.aabb();
    remember(e, *c);
    return true;
  }

  void syncAll() {
    bool fresh = dirty || entries.size() != colliders.size() || staticVersion != world.hierarchyVersion();
    entries.resize(colliders.size());
    if (fresh) {
      for (auto& e : entries) e.snapDepth = 0;
      for (std::size_t i = 0; i < colliders.size(); ++i) fillStatic(int(i));
      bodyColliders.assign(bodies.size(), {});
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].body) bodyColliders[std::size_t(entries[i].body->slot_)].push_back(int(i));
      staticVersion = world.hierarchyVersion();
    }
    rebuilt.assign(entries.size(), 0);
    for (std::size_t i = 0; i < colliders.size(); ++i) rebuilt[i] = fillPose(int(i)) ? 1 : 0;
    dirty = false;
    syncedFrame = world.time().frameCount;
    syncedStep = stepCount;
    // The cell lists stay valid while every box keeps its cells; only then is a rebuild skipped.
    if (fresh || nx == 0) {
      rangesCurrent = false;
      rebuildGrid();
      return;
    }
    // An entry whose shape was kept keeps its box, hence its cells.
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (rebuilt[i]) moved(entries[i]);
    if (gridDirty) rebuildGrid();
  }

  // With always false, a transform written after this frame's sync stays unseen until the next
  // frame, step or registry change, unless colliderMoved or SyncTransforms reports it. A collider
  // refreshed by colliderMoved may need only the grid rebuilt.
  void ensureSynced(bool always) {
    if (always || dirty || syncedFrame != world.time().frameCount || syncedStep != stepCount) syncAll();
    else if (gridDirty) rebuildGrid();
  }

  void cellRange(Entry& e) const {
    Vector3 lo = e.box.min(), hi = e.box.max();
    // The range is inclusive. With gx = -10 and 4 m cells, a box from x = -3 to 2 covers floor(7 /
    // 4) = 1 to floor(12 / 4) = 3. Clamping puts whatever lies outside into the border cells.
    e.x0 = std::clamp(int(std::floor((lo.x - gx) / cellSize)), 0, nx - 1);
    e.z0 = std::clamp(int(std::floor((lo.z - gz) / cellSize)), 0, nz - 1);
    e.x1 = std::clamp(int(std::floor((hi.x - gx) / cellSize)), 0, nx - 1);
    e.z1 = std::clamp(int(std::floor((hi.z - gz) / cellSize)), 0, nz - 1);
  }

  void rebuildGrid() {
    gridDirty = false;
    largeItems.clear();
    stamp.resize(entries.size());
    if (entries.empty()) {
      nx = nz = 0;
      cellStart.assign(1, 0);
      cellItems.clear();
      itemLayers.clear();
      cellLayers.clear();
      rangesCurrent = false;
      return;
    }
    float lx = 1e30f, lz = 1e30f, hx = -1e30f, hz = -1e30f;
    for (auto& e : entries) {
      Vector3 lo = e.box.min(), hi = e.box.max();
      lx = std::min(lx, lo.x); lz = std::min(lz, lo.z); hx = std::max(hx, hi.x); hz = std::max(hz, hi.z);
    }
    const float oldCell = cellSize, oldX = gx, oldZ = gz;
    const int oldNx = nx, oldNz = nz;
    cellSize = 4;
    float w = std::max(hx - lx, 1e-3f), d = std::max(hz - lz, 1e-3f);
    while ((std::ceil(w / cellSize) * std::ceil(d / cellSize)) > float(kMaxGridCells)) cellSize *= 2;
    gx = lx; gz = lz;
    nx = std::max(1, int(std::ceil(w / cellSize)));
    nz = std::max(1, int(std::ceil(d / cellSize)));
    const bool sameGrid = rangesCurrent && oldCell == cellSize && oldX == gx && oldZ == gz && oldNx == nx && oldNz == nz;
    rangesCurrent = true;
    cellStart.assign(std::size_t(nx * nz + 1), 0);
    for (auto& e : entries) {
      if (!sameGrid) cellRange(e);
      // Large: many cells, or a good part of the grid (a floor), so a ray can skip the cells
      // that hold only what its mask leaves out.
      const int cells = (e.x1 - e.x0 + 1) * (e.z1 - e.z0 + 1);
      e.large = cells > kLargeCells || (cells > 4 && cells * 4 > nx * nz);
      if (e.large) continue;
      for (int z = e.z0; z <= e.z1; ++z)
        for (int x = e.x0; x <= e.x1; ++x) ++cellStart[std::size_t(z * nx + x + 1)];
    }
    for (std::size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
    cellItems.assign(std::size_t(cellStart.back()), 0);
    itemLayers.assign(std::size_t(cellStart.back()), 0);
    cellLayers.assign(std::size_t(nx * nz), 0);
    std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto& e = entries[i];
      if (e.large) { largeItems.push_back(int(i)); continue; }
      for (int z = e.z0; z <= e.z1; ++z)
        for (int x = e.x0; x <= e.x1; ++x) {
          const std::size_t k = std::size_t(fill[std::size_t(z * nx + x)]++);
          cellItems[k] = int(i);
          itemLayers[k] = e.layerBit;
          cellLayers[std::size_t(z * nx + x)] |= e.layerBit;
        }
    }
  }

  void refreshEntry(int i) {
    Entry& e = entries[std::size_t(i)];
    // The kept snapshot describes an earlier pose, so the next sync must rebuild this shape.
    e.snapDepth = 0;
    e.shape = colliders[std::size_t(i)]->worldShape();
    e.box = e.shape.aabb();
    moved(e);
  }
  void moved(Entry& e) {
    if (nx == 0) { gridDirty = true; return; }
    int x0 = e.x0, z0 = e.z0, x1 = e.x1, z1 = e.z1;
    Vector3 lo = e.box.min(), hi = e.box.max();
    // Tested apart from the cell range because cellRange clamps: a box that has left the grid may
    // keep its old border cells, while queries out there return before looking at any cell.
    bool outside = lo.x < gx || lo.z < gz || hi.x > gx + float(nx) * cellSize || hi.z > gz + float(nz) * cellSize;
    cellRange(e);
    if (outside || x0 != e.x0 || z0 != e.z0 || x1 != e.x1 || z1 != e.z1) gridDirty = true;
  }

  uint32_t nextQuery() const {
    // After 2^32 queries the counter wraps, and old stamps could match a new id. Clearing them and
    // restarting at 1 keeps 0 free to mean not visited.
    if (++queryId == 0) { std::fill(stamp.begin(), stamp.end(), 0u); queryId = 1; }
    return queryId;
  }

  // Calls fn(index) once for each entry whose cached box meets `box`.
  template <class Fn>
  void forEachInBox(const Bounds& box, Fn&& fn) const {
    // The stamps are shared by all queries, so fn must not start another one: its marks would
    // replace this query's, and an entry in several cells could be visited twice.
    uint32_t q = nextQuery();
    for (int i : largeItems)
      if (entries[std::size_t(i)].box.Intersects(box)) fn(i);
    if (nx == 0) return;
    Vector3 lo = box.min(), hi = box.max();
    if (hi.x < gx || hi.z < gz || lo.x > gx + float(nx) * cellSize || lo.z > gz + float(nz) * cellSize) return;
    int x0 = std::clamp(int(std::floor((lo.x - gx) / cellSize)), 0, nx - 1);
    int z0 = std::clamp(int(std::floor((lo.z - gz) / cellSize)), 0, nz - 1);
    int x1 = std::clamp(int(std::floor((hi.x - gx) / cellSize)), 0, nx - 1);
    int z1 = std::clamp(int(std::floor((hi.z - gz) / cellSize)), 0, nz - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        int c = z * nx + x;
        for (int k = cellStart[std::size_t(c)]; k < cellStart[std::size_t(c + 1)]; ++k) {
          int i = cellItems[std::size_t(k)];
          if (stamp[std::size_t(i)] == q) continue;
          stamp[std::size_t(i)] = q;
          if (entries[std::size_t(i)].box.Intersects(box)) fn(i);
        }
      }
  }

  // Walks the grid cells the ray crosses, nearest first; fn(index) returns nothing and may lower
  // `limit` (the distance beyond which cells need not be visited). Items of a cell outside
  // layerMask are not passed to fn (large items always are).
  template <class Fn>
  void forEachAlongRay(Vector3 o, Vector3 d, const float& limit, uint32_t layerMask, Fn&& fn) const {
    uint32_t q = nextQuery();
    for (int i : largeItems) fn(i);
    if (nx == 0) return;
    // Clip the ray to the grid rectangle in x and z.
    float t0 = 0, t1 = limit;
    const float lo[2] = {gx, gz}, hi[2] = {gx + float(nx) * cellSize, gz + float(nz) * cellSize};
    const float oo[2] = {o.x, o.z}, dd[2] = {d.x, d.z};
    for (int a = 0; a < 2; ++a) {
      if (std::fabs(dd[a]) < 1e-12f) {
        if (oo[a] < lo[a] || oo[a] > hi[a]) return;
        continue;
      }
      float ta = (lo[a] - oo[a]) / dd[a], tb = (hi[a] - oo[a]) / dd[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    Vector3 p = o + d * t0;
    int cx = std::clamp(int(std::floor((p.x - gx) / cellSize)), 0, nx - 1);
    int cz = std::clamp(int(std::floor((p.z - gz) / cellSize)), 0, nz - 1);
    int sx = d.x > 0 ? 1 : -1, sz = d.z > 0 ? 1 : -1;
    constexpr float inf = std::numeric_limits<float>::infinity();
    float tdx = std::fabs(d.x) > 1e-12f ? cellSize / std::fabs(d.x) : inf;
    float tdz = std::fabs(d.z) > 1e-12f ? cellSize / std::fabs(d.z) : inf;
    float tmx = std::fabs(d.x) > 1e-12f ? ((gx + float(cx + (sx > 0 ? 1 : 0)) * cellSize) - o.x) / d.x : inf;
    float tmz = std::fabs(d.z) > 1e-12f ? ((gz + float(cz + (sz > 0 ? 1 : 0)) * cellSize) - o.z) / d.z : inf;
    float tEnter = t0;
    for (int guard = 0; guard < nx + nz + 2; ++guard) {
      if (tEnter > limit) return;
      int c = cz * nx + cx;
      if (cellLayers[std::size_t(c)] & layerMask) {
        for (int k = cellStart[std::size_t(c)]; k < cellStart[std::size_t(c + 1)]; ++k) {
          if (!(itemLayers[std::size_t(k)] & layerMask)) continue;
          int i = cellItems[std::size_t(k)];
          if (stamp[std::size_t(i)] == q) continue;
          stamp[std::size_t(i)] = q;
          fn(i);
        }
      }
      if (tmx < tmz) { tEnter = tmx; tmx += tdx; cx += sx; if (cx < 0 || cx >= nx) return; }
      else { tEnter = tmz; tmz += tdz; cz += sz; if (cz < 0 || cz >= nz) return; }
      if (tEnter > t1) return;
    }
  }

  // A ray's reciprocal direction, for the box test below.
  struct RaySlab {
    Vector3 o, inv;
    explicit RaySlab(Vector3 origin, Vector3 d)
        : o(origin), inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z} {}
  };
  // False only when the ray certainly misses the box (grown by a margin, so rounding never drops
  // a hit the exact shape test would find) within [0, maxT]: most candidates of a crowded cell
  // are passed over for the price of a few divisions' worth of products.
  static bool mayHit(const Bounds& b, const RaySlab& r, float maxT) {
    float t0 = 0, t1 = maxT;
    const float o[3] = {r.o.x, r.o.y, r.o.z}, inv[3] = {r.inv.x, r.inv.y, r.inv.z};
    const float c[3] = {b.center.x, b.center.y, b.center.z}, h[3] = {b.extents.x, b.extents.y, b.extents.z};
    for (int a = 0; a < 3; ++a) {
      const float margin = 1e-3f + 1e-5f * (std::fabs(c[a]) + h[a]);
      const float lo = c[a] - h[a] - margin, hi = c[a] + h[a] + margin;
      if (!std::isfinite(inv[a])) {
        if (o[a] < lo || o[a] > hi) return false;
        continue;
      }
      float ta = (lo - o[a]) * inv[a], tb = (hi - o[a]) * inv[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1 * (1 + 1e-5f) + 1e-4f) return false;
    }
    return true;
  }

  bool accepts(const Entry& e, uint32_t mask, QueryTriggers q) const {
    return (e.layerBit & mask) && (!e.trigger || q == QueryTriggers::Collide);
  }

  // --- contacts ---
  static void send(GameObject& go, Rigidbody* body, const std::function<void(Component&)>& fn) {
    // Held as Ref and not as bare pointers, because a callback may destroy a component further
    // down the list; it then resolves to null and is skipped.
    std::vector<Ref<Component>> targets;
    for (Component* c : go.GetComponents<Component>()) targets.emplace_back(c);
    // The body's object is told as well when it is a parent of the collider's; when both are the
    // same object, it is told once.
    if (body && &body->gameObject() != &go)
      for (Component* c : body->gameObject().GetComponents<Component>()) targets.emplace_back(c);
    for (auto& r : targets)
      if (Component* c = r.get(); c && c->awoken() && c->enabled()) fn(*c);
  }

  // Both colliders still exist and are registered; a disabled one has slot_ -1.
  static bool live(const Contact& p) { return p.a && p.b && p.a->slot_ >= 0 && p.b->slot_ >= 0; }

  // The pair is taken by value because callbacks may erase the table entry it came from.
  void triggerCall(Contact p, int kind) {  // 0 enter, 1 stay, 2 exit
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    Rigidbody* ba = a->attachedRigidbody();
    Rigidbody* bb = b->attachedRigidbody();
    auto call = [&](Collider& other, Component& c) {
      if (!p.a || !p.b) return;  // one side went away during the callbacks
      if (kind == 0) c.OnTriggerEnter(other); else if (kind == 1) c.OnTriggerStay(other); else c.OnTriggerExit(other);
    };
    send(a->gameObject(), ba, [&](Component& c) { call(*b, c); });
    if (p.a && p.b) send(b->gameObject(), bb, [&](Component& c) { call(*a, c); });
  }

  Vector3 velocityOf(const Entry& e) const {
    if (e.body) return e.body->velocity;
    if (e.cc) return e.cc->velocity();
    return {};
  }

  void collisionCall(Contact p, Vector3 normal, Vector3 point, Vector3 relVel) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    GameObject& goA = a->gameObject();
    GameObject& goB = b->gameObject();
    Rigidbody* ba = a->attachedRigidbody();
    Rigidbody* bb = b->attachedRigidbody();
    send(goA, ba, [&](Component& c) {
      if (!p.a || !p.b) return;
      Collision col{Ref<Collider>(b), &goB, point, normal, relVel};
      c.OnCollisionEnter(col);
    });
    send(goB, bb, [&](Component& c) {
      if (!p.a || !p.b) return;
      // Seen from b: the normal passed in points toward a and relVel is a's velocity minus b's, so
      // both change sign.
      Collision col{Ref<Collider>(a), &goA, point, -normal, -relVel};
      c.OnCollisionEnter(col);
    });
  }

  // Removes every pair that involves c; trigger pairs report their exit at once.
  void dropPairs(Collider& c) {
    // Exits are gathered and the pairs erased before any callback runs. A callback that disables
    // another collider enters dropPairs again, which could invalidate the iterator of a loop still
    // running.
    std::vector<Contact> exits;
    for (auto it = triggers.begin(); it != triggers.end();) {
      if (it->second.a.get() == &c || it->second.b.get() == &c) { exits.push_back(it->second); it = triggers.erase(it); }
      else ++it;
    }
    std::erase_if(collisions, [&](auto& kv) { return kv.second.a.get() == &c || kv.second.b.get() == &c; });
    for (auto& p : exits) triggerCall(p, 2);
  }

  // --- bodies ---
  void pushBody(Rigidbody& b, Vector3 d) {
    // The cached shapes are shifted by the same d instead of being rebuilt, so the pairs tested
    // next in this pass already see the corrected position.
    Transform& t = b.transform();
    t.SetPosition(t.position() + d);
    for (int i : bodyColliders[std::size_t(b.slot_)]) {
      Entry& e = entries[std::size_t(i)];
      e.snapDepth = 0;  // no longer what the transforms give
      e.shape = e.shape.translated(d);
      e.box.center += d;
      moved(e);
    }
  }

  void resolveBody(Rigidbody& b, float contactOffset, float bounceThreshold) {
    float invA = b.mass > 0 ? 1.0f / b.mass : 1.0f;
    // Pushing out of one solid can push into another, which the second pass gets a chance to
    // correct.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i : std::vector<int>(bodyColliders[std::size_t(b.slot_)])) {
        if (entries[std::size_t(i)].trigger) continue;
        Bounds box = entries[std::size_t(i)].box;
        box.Expand(contactOffset * 2);
        // Gathered before anything is pushed, since pushBody changes the very boxes the search
        // reads.
        std::vector<int> cand;
        forEachInBox(box, [&](int j) { cand.push_back(j); });
        for (int j : cand) {
          Entry& o = entries[std::size_t(j)];
          if (o.trigger || o.body == &b || j == i) continue;
          Vector3 n, pt;
          float sep = ShapeGeometry::Separation(entries[std::size_t(i)].shape, o.shape, n, pt);
          if (sep >= 0) continue;
          float depth = -sep;
          // Static and kinematic solids give null here, hence invB = 0 and share = 1: b takes the
          // whole correction.
          Rigidbody* ob = o.body && !o.body->isKinematic ? o.body : nullptr;
          Vector3 vOther = o.body ? o.body->velocity : Vector3{};
          float invB = ob ? (ob->mass > 0 ? 1.0f / ob->mass : 1.0f) : 0.0f;
          // The lighter body moves further: masses 1 and 3 give 1 / (1 + 0.333) = 0.75 for b and
          // 0.25 for the other.
          float share = invA / (invA + invB);
          pushBody(b, n * (depth * share));
          if (ob) pushBody(*ob, n * (-depth * (1 - share)));
          Vector3 rel = b.velocity - vOther;
          float vn = Vector3::Dot(rel, n);
          // Already moving apart: the overlap was corrected, but an impulse would pull the two
          // back together.
          if (vn >= 0) continue;
          // Slow contacts get no bounce, so a body at rest does not keep hopping under gravity.
          float e = -vn > bounceThreshold ? std::max(b.restitution, ob ? ob->restitution : 0.0f) : 0.0f;
          // Mass 2 hitting a static solid at vn = -4 with e = 0.5 gives jn = 1.5 * 4 / 0.5 = 12.
          // The speed along n changes by 12 * 0.5 = 6 and ends at +2, half the approach speed.
          float jn = -(1 + e) * vn / (invA + invB);
          b.velocity += n * (jn * invA);
          if (ob) ob->velocity -= n * (jn * invB);
          // Coulomb friction: the sliding speed drops by friction times the normal speed change.
          Vector3 vt = (b.velocity - vOther) - n * Vector3::Dot(b.velocity - vOther, n);
          float vtm = vt.magnitude();
          if (vtm > 1e-6f) {
            // Capped at the sliding speed, so friction can stop the body but not send it
            // backwards.
            float drop = std::min(vtm, b.friction * jn * invA);
            b.velocity -= vt / vtm * drop;
          }
        }
      }
    }
  }

  float smallestExtent(Rigidbody& b) const {
    float s = 1e30f;
    for (int i : bodyColliders[std::size_t(b.slot_)]) {
      const Entry& e = entries[std::size_t(i)];
      if (e.shape.kind == ColliderShape::Kind::Box) s = std::min({s, e.shape.half.x, e.shape.half.y, e.shape.half.z});
      else s = std::min(s, e.shape.radius);
    }
    // A body without colliders counts as 1 m thick. The 1 cm floor keeps the division in integrate
    // away from zero.
    return s < 1e29f ? std::max(s, 0.01f) : 1.0f;
  }

  void integrate(float dt, Vector3 gravity, float contactOffset, float bounceThreshold) {
    // A copy held by Ref, so a body that goes away or is unregistered during the loop is skipped.
    std::vector<Ref<Rigidbody>> snapshot(bodies.begin(), bodies.end());
    for (auto& ref : snapshot) {
      Rigidbody* b = ref.get();
      if (!b || b->slot_ < 0) continue;
      Transform& t = b->transform();
      // Targets are used once: the flag is cleared as soon as the transform has taken the value.
      if (b->hasTargetRotation_) { t.SetRotation(b->targetRotation_); b->hasTargetRotation_ = false; }
      if (b->isKinematic) {
        if (b->hasTargetPosition_) { t.SetPosition(b->targetPosition_); b->hasTargetPosition_ = false; }
        for (int i : bodyColliders[std::size_t(b->slot_)]) refreshEntry(i);
        // Cleared although unused, so that forces do not pile up and act at once when the body
        // stops being kinematic.
        b->force_ = {};
        continue;
      }
      if (b->hasTargetPosition_) { t.SetPosition(b->targetPosition_); b->hasTargetPosition_ = false; }
      float invMass = b->mass > 0 ? 1.0f / b->mass : 1.0f;
      // Velocity is updated before position, so this step's displacement already includes gravity
      // and force.
      if (b->useGravity) b->velocity += gravity * dt;
      b->velocity += b->force_ * (invMass * dt);
      b->force_ = {};
      // Dividing cannot reverse the motion: drag 100 at dt 0.02 leaves 1 / 3 of the speed, where 1
      // - drag * dt would give -1.
      if (b->drag > 0) b->velocity *= 1.0f / (1.0f + b->drag * dt);
      if (b->angularDrag > 0) b->angularVelocity *= 1.0f / (1.0f + b->angularDrag * dt);
      float w = b->angularVelocity.magnitude();
      if (w > 1e-6f)
        t.SetRotation((Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, b->angularVelocity) * t.rotation()).normalized());
      // pushBody only shifts the cached shapes, so the new rotation and any target position must
      // be read in before the sub-steps.
      for (int i : bodyColliders[std::size_t(b->slot_)]) refreshEntry(i);
      // Sub-steps of at most half the body's thinnest extent, so fast bodies do not tunnel.
      Vector3 disp = b->velocity * dt;
      // A sphere of radius 0.25 at 30 m/s with dt 0.02 travels 0.6 m; 0.6 / 0.125 = 4.8, so it
      // takes 5 steps of 0.12 m. Beyond 16 steps each one simply gets longer.
      int n = std::clamp(int(std::ceil(disp.magnitude() / (0.5f * smallestExtent(*b)))), 1, 16);
      for (int k = 0; k < n; ++k) {
        // Reads the velocity again in each sub-step, so a bounce redirects the rest of the
        // movement.
        pushBody(*b, b->velocity * (dt / float(n)));
        if (gridDirty) rebuildGrid();
        resolveBody(*b, contactOffset, bounceThreshold);
        if (gridDirty) rebuildGrid();
      }
    }
  }
};

PhysicsWorld& PhysicsWorld::of(World& w) {
  if (auto* p = w.system<PhysicsWorld>()) return *p;
  return w.addSystem<PhysicsWorld>(w);
}

PhysicsWorld* PhysicsWorld::find(const World& w) { return w.system<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(World& w) : impl_(std::make_unique<Impl>(w)) {}

PhysicsWorld::~PhysicsWorld() {
  // A collider or body that outlives this object must not keep an index into tables that are gone;
  // with slot_ at -1 its own teardown skips remove.
  for (Collider* c : impl_->colliders) c->slot_ = -1;
  for (Rigidbody* b : impl_->bodies) b->slot_ = -1;
}

void PhysicsWorld::add(Collider& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = int(impl_->colliders.size());
  impl_->colliders.push_back(&c);
  impl_->dirty = true;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.slot_ < 0) return;
  auto& v = impl_->colliders;
  std::size_t s = std::size_t(c.slot_);
  // The last collider fills the gap, which keeps the table dense. If c is itself the last, the
  // next line writes c's own slot_, so the reset to -1 has to come afterwards.
  v[s] = v.back();
  v[s]->slot_ = int(s);
  v.pop_back();
  c.slot_ = -1;
  impl_->dirty = true;
  // Comes last because exit callbacks may add or remove colliders, and the table must be
  // consistent by then.
  impl_->dropPairs(c);
}

void PhysicsWorld::add(Rigidbody& b) {
  if (b.slot_ >= 0) return;
  b.slot_ = int(impl_->bodies.size());
  impl_->bodies.push_back(&b);
  impl_->dirty = true;
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (b.slot_ < 0) return;
  auto& v = impl_->bodies;
  std::size_t s = std::size_t(b.slot_);
  v[s] = v.back();
  v[s]->slot_ = int(s);
  v.pop_back();
  b.slot_ = -1;
  // The next sync looks up again which body each collider belongs to and regroups them by the new
  // slots.
  impl_->dirty = true;
}

const std::vector<Collider*>& PhysicsWorld::colliders() const { return impl_->colliders; }

void PhysicsWorld::colliderMoved(Collider& c) {
  if (c.slot_ < 0) return;
  if (impl_->dirty || impl_->entries.size() != impl_->colliders.size()) return;  // the next sync reads it
  impl_->refreshEntry(c.slot_);
}

void PhysicsWorld::SyncTransforms() { impl_->syncAll(); }

void PhysicsWorld::forEachSolidIn(const Bounds& box, const std::function<void(Collider&, const ColliderShape&)>& fn) const {
  impl_->ensureSynced(autoSyncTransforms);
  // The candidates are gathered first (fn may move colliders); into a kept buffer, since the
  // character controller asks many times per move. A nested call gets a buffer of its own.
  std::vector<int> own;
  bool nested = impl_->solidScratchBusy;
  std::vector<int>& found = nested ? own : impl_->solidScratch;
  found.clear();
  impl_->solidScratchBusy = true;
  impl_->forEachInBox(box, [&](int i) {
    if (!impl_->entries[std::size_t(i)].trigger) found.push_back(i);
  });
  // Restores the flag on each way out, an exception from fn included, so later calls can use the
  // kept buffer again.
  struct Release {
    bool& busy;
    bool was;
    ~Release() { busy = was; }
  } release{impl_->solidScratchBusy, nested};
  for (int i : found) fn(*impl_->colliders[std::size_t(i)], impl_->entries[std::size_t(i)].shape);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers q) const {
  return nearestHit(origin, dir, hit, maxDistance, layerMask, q, nullptr);
}

bool PhysicsWorld::RaycastPast(const Transform& skip, Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance,
                               uint32_t layerMask, QueryTriggers q) const {
  return nearestHit(origin, dir, hit, maxDistance, layerMask, q, &skip);
}

bool PhysicsWorld::nearestHit(Vector3 origin, Vector3 dir, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QueryTriggers q, const Transform* skip) const {
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
  impl_->ensureSynced(autoSyncTransforms);
  float best = maxDistance;
  int bestI = -1;
  Vector3 bestN;
  const Impl::RaySlab slab(origin, d);
  // The walk along the grid stops once its cells lie beyond the nearest hit so far.
  impl_->forEachAlongRay(origin, d, best, layerMask, [&](int i) {
    const auto& e = impl_->entries[std::size_t(i)];
    if (!impl_->accepts(e, layerMask, q) || !Impl::mayHit(e.box, slab, best)) return;
    float t;
    Vector3 n;
    if (!ShapeGeometry::Raycast(e.shape, origin, d, best, t, n) || (bestI >= 0 && !(t < best))) return;
    if (skip && impl_->colliders[std::size_t(i)]->transform().IsChildOf(*skip)) return;
    best = t;
    bestI = i;
    bestN = n;
  });
  if (bestI < 0) return false;
  hit.collider = impl_->colliders[std::size_t(bestI)];
  hit.distance = best;
  hit.point = origin + d * best;
  hit.normal = bestN;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers q) const {
  std::vector<RaycastHit> out;
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return out;
  impl_->ensureSynced(autoSyncTransforms);
  const float limit = maxDistance;
  const Impl::RaySlab slab(origin, d);
  impl_->forEachAlongRay(origin, d, limit, layerMask, [&](int i) {
    const auto& e = impl_->entries[std::size_t(i)];
    if (!impl_->accepts(e, layerMask, q) || !Impl::mayHit(e.box, slab, limit)) return;
    float t;
    Vector3 n;
    if (ShapeGeometry::Raycast(e.shape, origin, d, maxDistance, t, n))
      out.push_back({impl_->colliders[std::size_t(i)], origin + d * t, n, t});
  });
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 c, float r, uint32_t layerMask, QueryTriggers q) const {
  std::vector<Collider*> out;
  impl_->ensureSynced(autoSyncTransforms);
  ColliderShape s = ColliderShape::Sphere(c, r);
  impl_->forEachInBox(s.aabb(), [&](int i) {
    const auto& e = impl_->entries[std::size_t(i)];
    if (!impl_->accepts(e, layerMask, q)) return;
    Vector3 n, p;
    // Touching without overlap, a separation of 0, counts as inside.
    if (ShapeGeometry::Separation(s, e.shape, n, p) <= 0) out.push_back(impl_->colliders[std::size_t(i)]);
  });
  return out;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 dir, RaycastHit& hit, float maxDistance,
                              uint32_t layerMask, QueryTriggers q) const {
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
  impl_->ensureSynced(autoSyncTransforms);
  // Candidates: everything in the swept box (the whole registry when the cast is unbounded).
  std::vector<int> cand;
  if (std::isfinite(maxDistance)) {
    ColliderShape from = ColliderShape::Sphere(origin, radius), to = ColliderShape::Sphere(origin + d * maxDistance, radius);
    Bounds box = from.aabb();
    box.Encapsulate(to.aabb());
    impl_->forEachInBox(box, [&](int i) { cand.push_back(i); });
  } else {
    for (std::size_t i = 0; i < impl_->entries.size(); ++i) cand.push_back(int(i));
  }
  float best = maxDistance;
  int bestI = -1;
  Vector3 bestN, bestP;
  for (int i : cand) {
    const auto& e = impl_->entries[std::size_t(i)];
    if (!impl_->accepts(e, layerMask, q)) continue;
    Vector3 n, p;
    float t = 0;
    if (ShapeGeometry::Separation(ColliderShape::Sphere(origin, radius), e.shape, n, p) <= 0) continue;
    // Conservative advancement: the sphere may always travel its distance to the shape.
    for (int it = 0; it < 64 && t <= best; ++it) {
      // A sphere of radius 0.5 heading straight for a face 5 m away has a gap of 4.5, jumps to t =
      // 4.5, finds a gap of 0 and hits there. A grazing path shrinks the gap slowly and counts as
      // a miss after 64 tries.
      float sep = ShapeGeometry::Separation(ColliderShape::Sphere(origin + d * t, radius), e.shape, n, p);
      if (sep < 1e-4f) {
        if (t <= best) { best = t; bestI = i; bestN = n; bestP = p; }
        break;
      }
      t += sep;
    }
  }
  if (bestI < 0) return false;
  hit.collider = impl_->colliders[std::size_t(bestI)];
  hit.distance = best;
  hit.point = bestP;
  hit.normal = bestN;
  return true;
}

void PhysicsWorld::fixedStep(float dt) {
  Impl& m = *impl_;
  // Counted first, so that syncAll records this step and the pairs found below carry its number.
  ++m.stepCount;
  m.syncAll();
  m.integrate(dt, gravity, contactOffset, bounceThreshold);
  if (m.dirty) m.syncAll();
  if (m.gridDirty) m.rebuildGrid();

  // Find this step's overlaps.
  struct Found {
    int a, b;
    Vector3 normal, point;  // normal from b toward a
  };
  std::vector<Found> trig, coll;
  const std::size_t n = m.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& e = m.entries[i];
    bool isBodyContact = e.body && !e.trigger;
    // Only triggers and the solid colliders of bodies start a search; static solids and characters
    // turn up as the other side.
    if (!e.trigger && !isBodyContact) continue;
    Bounds box = e.box;
    box.Expand(contactOffset * 2);
    m.forEachInBox(box, [&](int j) {
      if (std::size_t(j) == i) return;
      const auto& o = m.entries[std::size_t(j)];
      // Colliders on one object, or belonging to one body, do not report each other.
      if (o.go == e.go || (e.body && o.body == e.body)) return;
      Vector3 nn, pt;
      if (e.trigger) {
        if (!(e.body || e.cc || o.body || o.cc)) return;  // two static colliders never report
        if (o.trigger && std::size_t(j) < i) return;     // the other trigger finds this pair
        if (ShapeGeometry::Separation(e.shape, o.shape, nn, pt) <= 0) trig.push_back({int(i), j, nn, pt});
      } else {
        if (o.trigger) return;  // found from the trigger's side
        if (o.body && std::size_t(j) < i) return;  // the other body finds this pair
        // resolveBody has just pushed the bodies apart until they barely touch, so a contact is
        // accepted up to contactOffset; a strict overlap test would lose a body resting on the
        // floor.
        if (ShapeGeometry::Separation(e.shape, o.shape, nn, pt) <= contactOffset) coll.push_back({int(i), j, nn, pt});
      }
    });
  }

  // Report: enter and stay for what overlaps now, exit for what no longer does.
  const uint64_t step = uint64_t(m.stepCount);
  // Copies of the pairs with 0 for enter and 1 for stay. They are looked up in the table again
  // just before the call, so a pair that dropPairs has removed meanwhile gets no late enter or
  // stay.
  std::vector<std::pair<Contact, int>> tcalls;
  for (auto& f : trig) {
    Collider* a = m.colliders[std::size_t(f.a)];
    Collider* b = m.colliders[std::size_t(f.b)];
    PairKey k = keyOf(*a, *b);
    auto it = m.triggers.find(k);
    if (it == m.triggers.end()) {
      Contact c{Ref<Collider>(a), Ref<Collider>(b), step};
      m.triggers.emplace(k, c);
      tcalls.push_back({c, 0});
    } else {
      it->second.seenStep = step;
      tcalls.push_back({it->second, 1});
    }
  }
  std::vector<std::tuple<Contact, Vector3, Vector3, Vector3>> ccalls;
  for (auto& f : coll) {
    Collider* a = m.colliders[std::size_t(f.a)];
    Collider* b = m.colliders[std::size_t(f.b)];
    PairKey k = keyOf(*a, *b);
    auto it = m.collisions.find(k);
    // A contact that continues is only marked as seen: collisions report their beginning and
    // nothing after it.
    if (it != m.collisions.end()) { it->second.seenStep = step; continue; }
    Contact c{Ref<Collider>(a), Ref<Collider>(b), step};
    m.collisions.emplace(k, c);
    Vector3 rel = m.velocityOf(m.entries[std::size_t(f.a)]) - m.velocityOf(m.entries[std::size_t(f.b)]);
    ccalls.emplace_back(c, f.normal, f.point, rel);
  }
  std::vector<Contact> exits;
  for (auto it = m.triggers.begin(); it != m.triggers.end();) {
    // Not found in this step, so the two have separated. The pair leaves the table before its exit
    // is sent, and dropPairs cannot report it a second time.
    if (it->second.seenStep != step) { exits.push_back(it->second); it = m.triggers.erase(it); }
    else ++it;
  }
  std::erase_if(m.collisions, [&](auto& kv) { return kv.second.seenStep != step; });

  // Callbacks last: they may move, disable or destroy anything, which the checks below allow for.
  for (auto& [c, kind] : tcalls)
    if (Impl::live(c) && m.triggers.count(keyOf(*c.a, *c.b))) m.triggerCall(c, kind);
  for (auto& [c, nrm, pt, rel] : ccalls)
    if (Impl::live(c)) m.collisionCall(c, nrm, pt, rel);
  // Registration is not checked here, so a side that an earlier callback disabled still gets its
  // exit; only a destroyed side cancels it.
  for (auto& c : exits)
    if (c.a && c.b) m.triggerCall(c, 2);
}

void PhysicsWorld::onSceneUnload() {
  // Surviving objects keep their pairs; pairs with a side already gone are forgotten quietly.
  std::erase_if(impl_->triggers, [](auto& kv) { return !Impl::live(kv.second); });
  std::erase_if(impl_->collisions, [](auto& kv) { return !Impl::live(kv.second); });
}

std::size_t PhysicsWorld::triggerPairCount() const { return impl_->triggers.size(); }
std::size_t PhysicsWorld::collisionPairCount() const { return impl_->collisions.size(); }

}  // namespace engine
