#include "kit/fpskit/Bot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/World.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/HealthPickup.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/NavPath.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/fpskit/WeaponTable.h"
#include "kit/fpskit/Weapons.h"

namespace fpskit {
namespace {

constexpr float kChest = 1.15f;  // aim height above an NPC's origin, units

engine::Vector3 chestOf(const Npc& n) { return n.transform().position() + engine::Vector3{0, kChest, 0}; }

}  // namespace

void Bot::OnEnable() {
  if (!player) player = GetComponent<Player>();
  if (!registered_) world().input().addSource(this);
  registered_ = true;
}

void Bot::OnDisable() {
  if (registered_) world().input().removeSource(this);
  registered_ = false;
  auto& in = world().input();
  for (const char* b : {"Fire", "Reload", "MediKit", "Throw Grenade"}) in.setButton(b, false);
  for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) in.setAxis(a, 0);
}

bool Bot::sees(const Npc& npc) const {
  if (!player || !player->cameraTransform || npc.dead) return false;
  engine::Transform& eye = *player->cameraTransform;
  engine::Vector3 to = chestOf(npc) - eye.position();
  float dist = to.magnitude();
  if (dist > viewRange || dist < 1e-3f) return false;
  if (engine::Vector3::Angle(eye.forward(), to) > viewCone * 0.5f) return false;
  RayHit hit;
  if (!KitPhysics::raycast(world(), eye.position(), to / dist, dist + 0.5f, KitPhysics::kPlayerShotMask, hit)) return false;
  return hit.object->transform().IsChildOf(npc.transform());
}

void Bot::look(engine::InputState& in, engine::Vector3 point, float dt, float& yawErr, float& pitchErr) {
  auto* lc = GetComponent<LookControl>();
  engine::Transform& eye = *player->cameraTransform;
  engine::Vector3 to = point - eye.position();
  float wantYaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
  float flat = std::sqrt(to.x * to.x + to.z * to.z);
  float wantPitch = -std::atan2(to.y, flat) * engine::Mathf::Rad2Deg;  // positive pitch looks down
  float curYaw = lc ? lc->worldYaw() : 0;
  float curPitch = lc ? lc->worldPitch() : 0;
  yawErr = engine::Mathf::DeltaAngle(curYaw, wantYaw);
  pitchErr = wantPitch - curPitch;
  float maxStep = maxTurnRate * dt;
  float stepYaw = engine::Mathf::Clamp(yawErr, -maxStep, maxStep);
  float stepPitch = engine::Mathf::Clamp(pitchErr, -maxStep, maxStep);
  float sens = lc && lc->sensitivity != 0 ? lc->sensitivity : 1;
  in.setAxis("Mouse X", stepYaw / sens);
  in.setAxis("Mouse Y", -stepPitch / sens);
  yawErr -= stepYaw;
  pitchErr -= stepPitch;
}

engine::Vector3 Bot::nextCorner(engine::Vector3 goal) {
  engine::Vector3 me = transform().position();
  if ((goal - pathGoal_).magnitude() > 1.5f || pathAt_ >= path_.size()) {
    path_ = NavPath::find(world(), me, goal);
    pathAt_ = 0;
    pathGoal_ = goal;
  }
  while (pathAt_ < path_.size()) {
    engine::Vector3 d = path_[pathAt_] - me;
    d.y = 0;
    if (d.magnitude() > 0.6f) return path_[pathAt_];
    ++pathAt_;
  }
  return goal;
}

bool Bot::walkTowards(engine::InputState& in, engine::Vector3 goal, float speed) {
  engine::Vector3 me = transform().position();
  engine::Vector3 flatGoal{goal.x - me.x, 0, goal.z - me.z};
  if (flatGoal.magnitude() < 0.8f) return false;
  // Getting nowhere (held by something the path did not foresee): plan again from here, and
  // after a few tries give the goal up as if reached.
  walkedFor_ += world().time().deltaTime;
  if (walkedFor_ >= 1.0f) {
    if ((me - walkedFrom_).magnitude() < 0.3f) {
      pathGoal_ = {1e9f, 1e9f, 1e9f};
      ++stuckTries_;
    } else {
      stuckTries_ = 0;
    }
    walkedFrom_ = me;
    walkedFor_ = 0;
  }
  if (stuckTries_ >= 3) {
    stuckTries_ = 0;
    return false;
  }
  engine::Vector3 corner = nextCorner(goal);
  engine::Vector3 d = corner - me;
  d.y = 0;
  d = d.normalized();
  engine::Vector3 local = transform().rotation().inverse() * d;
  in.setAxis("Horizontal", local.x * speed);
  in.setAxis("Vertical", local.z * speed);
  return true;
}

void Bot::sample(engine::InputState& in, float unscaledDeltaTime) {
  (void)unscaledDeltaTime;
  float dt = world().time().deltaTime;
  for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) in.setAxis(a, 0);
  in.setButton("Fire", false);
  const bool firedLast = fireHeld_;
  fireHeld_ = false;
  if (!player || player->dead || dt <= 0 || !player->cameraTransform) {
    in.setButton("Reload", false);
    in.setButton("MediKit", false);
    return;
  }

  // Buttons are pressed for one frame, then released so the next press is a new one.
  in.setButton("Reload", false);
  if (reloadHeld_) reloadHeld_ = false;
  in.setButton("MediKit", false);
  medikitHeld_ = false;
  medikitWait_ -= dt;
  in.setButton("Throw Grenade", false);
  grenadeHeld_ = false;
  grenadeWait_ -= dt;

  // Being hurt is something a person feels: look around for the shooter.
  bool hurt = lastHp_ >= 0 && player->hitPoints < lastHp_;
  lastHp_ = player->hitPoints;

  // Pick the nearest enemy in sight; keep the current one while it stays visible.
  Npc* best = nullptr;
  engine::Vector3 me = player->cameraTransform->position();
  if (target && !target->dead && sees(*target)) {
    best = target.get();
  } else if (auto* reg = EnemyRegistry::find(world())) {
    float bestD = 1e30f;
    for (auto& e : reg->enemies) {
      if (!e || !sees(*e)) continue;
      float d = (chestOf(*e) - me).sqrMagnitude();
      if (d < bestD) { bestD = d; best = e.get(); }
    }
  }
  if (best != target.get()) reactionLeft_ = best ? reactionTime : 0;
  target = best;
  targetVisible = best != nullptr;

  // Too near for the blast weapon; far enough again only with a margin, so the wheel does not
  // turn back and forth at the edge (and with no one in sight the choice stands).
  if (blastWeapon <= 0) {
    blastHeldBack_ = false;
  } else if (best) {
    const float beyond = (best->transform().position() - transform().position()).magnitude() - blastReach;
    if (beyond < blastMargin || lineOfFireBlocked(*best, blastReach + blastMargin)) blastHeldBack_ = true;
    else if (beyond > 2 * blastMargin) blastHeldBack_ = false;
  }

  Weapons* weapons = GetComponentInChildren<Weapons>();
  keepStrongestInHand(in, weapons, dt);
  Weapon* gun = weapons ? weapons->current() : nullptr;
  if (gun && !gun->reloading && gun->bulletsLeft == 0 && gun->ammo > 0 && !gun->nonReloading) {
    in.setButton("Reload", true);
    reloadHeld_ = true;
  }

  if (player->hitPoints < player->maximumHitPoints * healBelow && medikitWait_ <= 0) {
    in.setButton("MediKit", true);
    medikitHeld_ = true;
    ++medikitPresses;
    medikitWait_ = medikitCooldown;
  }

  if (best) {
    lastSeen = best->transform().position();
    hasLastSeen = true;
    if (reactionLeft_ > 0) {
      reactionLeft_ -= dt;
      return;
    }
    if (throwAtGroup(in, *best, dt)) return;
    float yawErr = 0, pitchErr = 0;
    look(in, chestOf(*best), dt, yawErr, pitchErr);
    const bool aimed = std::fabs(yawErr) < aimTolerance && std::fabs(pitchErr) < aimTolerance && gun && !gun->reloading &&
                       !(blastHeldBack_ && weapons->currentWeapon == blastWeapon);
    if (aimed && !(firedLast && gun->fireRate >= tapFireRate)) {
      in.setButton("Fire", true);
      ++shotsRequested;
      fireHeld_ = true;
    }
    float dist = (best->transform().position() - transform().position()).magnitude();
    if (gun && dist > std::min(preferredRange, gun->range * 0.8f)) walkTowards(in, best->transform().position(), 1);
    else if (dist < preferredRange * 0.4f) in.setAxis("Vertical", -0.6f);
    return;
  }

  // Nothing in sight: a pickup it knows of (health only when hurt), else the last place an
  // enemy was seen, else the nearest spot of the sweep it has not yet had in view (the middle of
  // the level without a mesh), looking where it walks and sweeping the view.
  notePickups();
  noteLookouts(dt);
  engine::Vector3 goal = hasLastSeen ? lastSeen : engine::Vector3{0, 0, 0};
  engine::GameObject* pickup = choosePickup();
  int lookout = -1;
  if (pickup) goal = pickup->transform().position();
  else if (!hasLastSeen && (lookout = chooseLookout()) >= 0) goal = lookouts[lookout];
  scanTimer_ += dt;
  float yawErr = 0, pitchErr = 0;
  if (hurt || scanTimer_ > 1.5f) {
    // Turn about at full rate for a while (a look over the shoulder).
    in.setAxis("Mouse X", maxTurnRate * dt / std::max(0.01f, GetComponent<LookControl>() ? GetComponent<LookControl>()->sensitivity : 1.0f));
    if (scanTimer_ > 3.5f) scanTimer_ = 0;
    return;
  }
  bool moving = walkTowards(in, goal, 1);
  if (moving) {
    engine::Vector3 c = nextCorner(goal);
    look(in, c + engine::Vector3{0, 1.6f, 0}, dt, yawErr, pitchErr);
  } else if (pickup) {
    // Walked over it: whatever collects it has had its chance.
    std::erase_if(knownPickups, [&](const engine::Ref<engine::GameObject>& r) { return r.get() == pickup; });
  } else if (lookout >= 0) {
    lookoutSeen[lookout] = true;  // stood on it
    lookoutGoal_ = -1;
  } else if (hasLastSeen && (goal - lastSeen).magnitude() < 0.1f) {
    hasLastSeen = false;
  }
}

bool Bot::throwAtGroup(engine::InputState& in, const Npc& at, float dt) {
  if (grenadeWait_ > 0) return false;
  Weapons* weapons = GetComponentInChildren<Weapons>();
  Weapon* grenade = weapons ? weapons->grenadeWeapon.get() : nullptr;
  if (!grenade || !grenade->haveWeapon || grenade->ammo <= 0) return false;
  auto* reg = EnemyRegistry::find(world());
  if (!reg) return false;
  // The group: the enemies in sight near the one it fights; the grenade goes to their middle.
  const engine::Vector3 centre = at.transform().position();
  engine::Vector3 sum{0, 0, 0};
  int near = 0;
  for (auto& e : reg->enemies) {
    if (!e || e->dead || (e->transform().position() - centre).magnitude() > grenadeSpread || !sees(*e)) continue;
    sum = sum + e->transform().position();
    ++near;
  }
  if (near < grenadeGroup) return false;
  const engine::Vector3 middle = sum / float(near);
  const engine::Vector3 eye = player->cameraTransform->position();
  engine::Vector3 flat{middle.x - eye.x, 0, middle.z - eye.z};
  const float distance = flat.magnitude();
  if (distance < grenadeMinRange || distance > grenadeMaxRange) return false;
  float yawErr = 0, pitchErr = 0;
  look(in, throwAimPoint(flat / distance, distance, eye.y - middle.y), dt, yawErr, pitchErr);
  if (std::fabs(yawErr) < aimTolerance && std::fabs(pitchErr) < aimTolerance) {
    in.setButton("Throw Grenade", true);
    grenadeHeld_ = true;
    ++grenadesThrown;
    grenadeWait_ = grenadeCooldown;
  }
  return true;
}

engine::Vector3 Bot::throwAimPoint(engine::Vector3 towards, float distance, float drop) const {
  Weapons* weapons = const_cast<Bot*>(this)->GetComponentInChildren<Weapons>();
  const Weapon* grenade = weapons ? weapons->grenadeWeapon.get() : nullptr;
  const float speed = grenade && grenade->throwSpeed > 0 ? grenade->throwSpeed : 14;
  const float g = std::max(0.1f, -engine::Physics::gravity().y);
  // The throw leaves along the view with a lift of 3 units per second (the kit's grenade) and
  // rolls on a little where it lands: aim for a landing a unit short, at the flattest pitch.
  const float want = std::max(1.0f, distance - 1);
  float bestPitch = 0, bestErr = 1e30f;
  for (float deg = -40; deg <= 45; deg += 0.5f) {
    const float p = deg * engine::Mathf::Deg2Rad;
    const float vx = speed * std::cos(p), vy = speed * std::sin(p) + 3;
    const float t = (vy + std::sqrt(std::max(0.0f, vy * vy + 2 * g * drop))) / g;
    const float err = std::fabs(vx * t + 0.8f * std::cos(p) - want);
    if (err < bestErr - 0.05f) {
      bestErr = err;
      bestPitch = p;
    }
  }
  const engine::Vector3 eye = player->cameraTransform->position();
  return eye + towards * (10 * std::cos(bestPitch)) + engine::Vector3{0, 10 * std::sin(bestPitch), 0};
}

float Bot::strength(int number) const {
  const WeaponTable& table = WeaponTable::of(world());
  if (number < 1 || number > table.count()) return 0;
  return table.weapon(number).sustainedDamage();
}

void Bot::keepStrongestInHand(engine::InputState& in, Weapons* weapons, float dt) {
  switchWait_ -= dt;
  if (!weapons || weapons->switching || switchWait_ > 0) return;
  auto rounds = [](const Weapon& w) { return w.bulletsLeft + w.ammo; };
  const Weapon* now = weapons->current();
  auto usable = [&](int n) { return !(blastHeldBack_ && n == blastWeapon); };
  int best = weapons->currentWeapon;
  float bar = now && rounds(*now) > 0 && usable(best) ? strength(best) : -1;
  for (int n = 1, count = WeaponTable::of(world()).count(); n <= count; ++n) {
    const Weapon* w = weapons->weapon(n);
    if (w && w->haveWeapon && w->cycleSelect && rounds(*w) > 0 && usable(n) && strength(n) > bar) {
      best = n;
      bar = strength(n);
    }
  }
  if (best == weapons->currentWeapon) return;
  in.setAxis("Mouse ScrollWheel", 1);  // the next carried weapon; again until the strongest is in hand
  switchWait_ = 0.25f;
}

void Bot::noteLookouts(float dt) {
  if (!lookoutsLaid_) return;  // nothing swept yet
  lookoutCheck_ -= dt;
  if (lookoutCheck_ > 0) return;
  lookoutCheck_ = 0.25f;
  // A spot counts as seen when a person standing on it would be: the chest in view, nothing
  // in between.
  for (std::size_t i = 0; i < lookouts.size(); ++i)
    if (!lookoutSeen[i] && seesPoint(lookouts[i] + engine::Vector3{0, kChest, 0})) lookoutSeen[i] = true;
}

int Bot::chooseLookout() {
  if (!lookoutsLaid_) {
    // Laid out the first time it has nothing to go on: many fights never need it.
    lookoutsLaid_ = true;
    lookouts = NavPath::reachableGrid(world(), transform().position(), lookoutSpacing, lookoutRange);
    lookoutSeen.assign(lookouts.size(), false);
    lookoutCheck_ = 0;
    noteLookouts(0);
  }
  if (lookouts.empty()) return -1;
  if (lookoutGoal_ >= 0 && !lookoutSeen[std::size_t(lookoutGoal_)]) return lookoutGoal_;
  if (std::find(lookoutSeen.begin(), lookoutSeen.end(), false) == lookoutSeen.end()) {
    // All seen: the next sweep starts, since enemies move and new ones come.
    lookoutSeen.assign(lookouts.size(), false);
    ++sweepsDone;
  }
  const engine::Vector3 me = transform().position();
  float bestD = 1e30f;
  lookoutGoal_ = -1;
  for (std::size_t i = 0; i < lookouts.size(); ++i) {
    if (lookoutSeen[i]) continue;
    float d = (lookouts[i] - me).sqrMagnitude();
    if (d < bestD) {
      bestD = d;
      lookoutGoal_ = int(i);
    }
  }
  return lookoutGoal_;
}

bool Bot::lineOfFireBlocked(const Npc& npc, float within) const {
  engine::Transform& eye = *player->cameraTransform;
  const engine::Vector3 to = chestOf(npc) - eye.position();
  const float dist = to.magnitude();
  if (dist < 1e-3f) return true;
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::of(world()).SphereCast(eye.position(), blastPathRadius, to / dist, hit, std::min(dist, within),
                                                     uint32_t(KitPhysics::kAllLayers & ~(1 << KitPhysics::kPlayerLayer))))
    return false;
  return !hit.gameObject().transform().IsChildOf(npc.transform());
}

bool Bot::seesPoint(engine::Vector3 p) const {
  engine::Transform& eye = *player->cameraTransform;
  engine::Vector3 to = p - eye.position();
  float dist = to.magnitude();
  if (dist > viewRange) return false;
  if (dist < 1e-3f) return true;
  if (engine::Vector3::Angle(eye.forward(), to) > viewCone * 0.5f) return false;
  RayHit hit;  // pickups are triggers, which rays pass: anything met is in the way
  return !KitPhysics::raycast(world(), eye.position(), to / dist, dist, KitPhysics::kPlayerShotMask, hit);
}

void Bot::notePickups() {
  auto note = [&](engine::GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& k : knownPickups)
      if (k.get() == &go) return;
    if (seesPoint(go.transform().position() + engine::Vector3{0, 0.3f, 0})) knownPickups.emplace_back(&go);
  };
  for (auto* h : world().FindObjectsOfType<HealthPickup>()) note(h->gameObject());
  // A weapon lying about is worth the walk only when it beats the one in hand.
  Weapons* weapons = GetComponentInChildren<Weapons>();
  const float inHand = weapons ? strength(weapons->currentWeapon) : 0;
  for (auto* wp : world().FindObjectsOfType<WeaponPickup>())
    if (!wp->used && strength(wp->weaponNumber) > inHand) note(wp->gameObject());
  // What FindGameObjectsWithTag gives for each tag in turn, from one walk over the objects.
  const std::size_t n = pickupTags.size();
  tagged_.resize(n);
  for (auto& v : tagged_) v.clear();
  std::size_t shortest = ~std::size_t(0), longest = 0;
  for (const std::string& t : pickupTags) {
    shortest = std::min(shortest, t.size());
    longest = std::max(longest, t.size());
  }
  for (engine::GameObject* g : world().hierarchyOrder(false)) {
    const std::size_t len = g->tag.size();
    if (len < shortest || len > longest) continue;
    for (std::size_t i = 0; i < n; ++i)
      if (std::string_view(g->tag) == std::string_view(pickupTags[i])) tagged_[i].push_back(g);
  }
  for (std::size_t i = 0; i < n; ++i)
    for (auto* go : tagged_[i]) note(*go);
}

engine::GameObject* Bot::choosePickup() {
  std::erase_if(knownPickups, [](const engine::Ref<engine::GameObject>& r) { return !r || !r->activeInHierarchy(); });
  bool hurt = player->hitPoints < player->maximumHitPoints;
  Weapons* weapons = GetComponentInChildren<Weapons>();
  const float inHand = weapons ? strength(weapons->currentWeapon) : 0;
  engine::GameObject* best = nullptr;
  float bestD = 1e30f;
  for (auto& k : knownPickups) {
    bool health = k->GetComponent<HealthPickup>() || (!pickupTags.empty() && k->tag == pickupTags.front());
    if (health && !hurt) continue;
    if (auto* wp = k->GetComponent<WeaponPickup>(); wp && (wp->used || strength(wp->weaponNumber) <= inHand)) continue;
    float d = (k->transform().position() - transform().position()).sqrMagnitude();
    if (d < bestD) {
      bestD = d;
      best = k.get();
    }
  }
  return best;
}

void Bot::reflect(engine::FieldVisitor& v) {
  v.field("player", player);
  v.field("maxTurnRate", maxTurnRate);
  v.field("reactionTime", reactionTime);
  v.field("viewCone", viewCone);
  v.field("viewRange", viewRange);
  v.field("target", target);
  v.field("targetVisible", targetVisible);
  v.field("shotsRequested", shotsRequested);
  v.field("medikitPresses", medikitPresses);
  v.field("grenadesThrown", grenadesThrown);
  v.field("blastWeapon", blastWeapon);
  v.field("blastReach", blastReach);
  v.field("blastMargin", blastMargin);
  v.field("lookoutSpacing", lookoutSpacing);
  v.field("lookoutRange", lookoutRange);
  v.field("sweepsDone", sweepsDone);
}

}  // namespace fpskit
