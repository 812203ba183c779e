/*
 * Scripts fights and contacts of the FPS kit without aiming or moving anything. Hits are built as
 * a DamageInfo and sent through DamageRouter; trigger and collision contacts are made by calling
 * the callbacks on both objects' components directly. Each verb first finds its NPC, player or
 * collider and stops when one is missing. Kit code run by a hit or callback may destroy objects,
 * so Ref handles are held where an object is needed afterwards. No verb here steps a frame.
 */
#include "driver/KitDriverCommands.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/ScenarioDriver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Rigidbody.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/Bot.h"
#include "kit/fpskit/DamageInfo.h"
#include "kit/fpskit/DamageRouter.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"

namespace driver {
namespace {

using Args = const ScriptArgs&;
using fpskit::BodyLocation;
using fpskit::DamageInfo;
using fpskit::Npc;

constexpr int kEnemyFaction = 2;  // the side a scripted hit on the player or a companion comes from

std::string fmt(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The NPC an address names: on the object or above it (a body part's address names its NPC).
Npc* npcAt(CommandContext& c, const ScriptArg& address) {
  // Searching upwards lets a script name a limb or another child object. A dead NPC is refused
  // with a failure, so callers get either a live NPC or null.
  engine::GameObject* go = c.object(address);
  if (!go) return nullptr;
  Npc* npc = go->GetComponentInParent<Npc>();
  if (!npc) c.fail(address.text + " is not an NPC");
  else if (npc->dead) c.fail(address.text + " is already dead");
  return npc && !npc->dead ? npc : nullptr;
}

// Where a scripted hit lands: the head location, or the first body location that is not the
// head; the NPC's own object when it has no locations.
engine::GameObject& hitPlace(Npc& npc, bool head, BodyLocation*& where) {
  where = nullptr;
  // The first match in child order wins. When none matches, `where` stays null and the NPC's own
  // object is returned, so a caller that insists on the head must test `where` itself.
  for (BodyLocation* loc : npc.gameObject().GetComponentsInChildren<BodyLocation>(true))
    if (loc->isHead() == head) {
      where = loc;
      break;
    }
  return where ? where->gameObject() : npc.gameObject();
}

// Builds a hit from the side opposed to the NPC: faction 1 is hit by faction 2, and any other
// faction by faction 1. The point is the position of the place hit, while the direction comes from
// the way the NPC faces. Distance and explosion are left for the caller.
DamageInfo hitOn(const Npc& npc, engine::GameObject& place, float amount) {
  DamageInfo info;
  info.amount = amount;
  info.point = place.transform().position();
  info.direction = npc.transform().forward() * -1.0f;  // from in front of it
  info.attackerFaction = npc.factionNum == 1 ? kEnemyFaction : 1;
  return info;
}

fpskit::Player* playerOf(CommandContext& c) {
  // The cast gives null when the instance is missing or of another type, and the callers return on
  // null.
  auto* p = dynamic_cast<fpskit::Player*>(c.instance("Player"));
  return p;
}

// The player's own collider (its character controller, or the first collider on its object).
engine::Collider* playerCollider(CommandContext& c, fpskit::Player& p) {
  auto* col = p.GetComponent<engine::Collider>();
  if (!col) c.fail("the player has no collider");
  return col;
}

// Live components of the objects a contact is reported to: the collider's object, and its
// body's object when that differs (as the physics step does).
std::vector<engine::Component*> receivers(engine::Collider& col) {
  std::vector<engine::GameObject*> objects{&col.gameObject()};
  // The body's object is added only when it is a different one; otherwise its components would be
  // listed, and told of the contact, twice.
  if (auto* rb = col.attachedRigidbody(); rb && &rb->gameObject() != &col.gameObject())
    objects.push_back(&rb->gameObject());
  // Collected before any callback is called, so a callback that adds components does not disturb
  // the walk over the object's component list.
  std::vector<engine::Component*> out;
  for (engine::GameObject* go : objects)
    for (auto& comp : go->components())
      if (comp->alive() && comp->isActiveAndEnabled()) out.push_back(comp.get());
  return out;
}

// Returns the first live, enabled collider on the object itself whose trigger flag matches, so an
// object with both a solid and a trigger collider serves either verb. Children are not searched.
engine::Collider* colliderAt(CommandContext& c, const ScriptArg& address, bool trigger) {
  engine::GameObject* go = c.object(address);
  if (!go) return nullptr;
  for (auto& comp : go->components())
    if (auto* col = dynamic_cast<engine::Collider*>(comp.get());
        col && col->alive() && col->isActiveAndEnabled() && col->isTrigger == trigger)
      return col;
  c.fail(address.text + (trigger ? " has no live trigger collider" : " has no live solid collider"));
  return nullptr;
}

std::string validateKill(Args a) {
  if (a.empty()) return "wrong number of arguments (usage: enemy kill any|ADDR [headshot] [distance D] [explosion])";
  if (a[0].text != "any")
    if (auto e = ScenarioDriver::address(a[0]); !e.empty()) return e;
  // Options may come in any order. "distance" takes the next word through ++i: in "any distance 30
  // headshot", index 1 reads index 2 and the loop goes on at 3. runKill walks the words the same
  // way, so a new option has to be added to both loops.
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& w = a[i].text;
    if (w == "headshot" || w == "explosion") continue;
    if (w == "distance") {
      if (i + 1 >= a.size()) return "distance needs a value (usage: distance D)";
      if (auto e = ScenarioDriver::number(a[++i], "distance", 0); !e.empty()) return e;
      continue;
    }
    return "unknown option " + ScriptParser::quote(w) + " (headshot, distance D, explosion)";
  }
  return {};
}

void runKill(CommandContext& c, Args a) {
  Npc* npc = nullptr;
  if (a[0].text == "any") {
    auto* reg = fpskit::EnemyRegistry::find(c.world());
    // Takes the first living entry in registry order, not the nearest. Empty references and dead
    // enemies are passed over.
    if (reg)
      for (auto& e : reg->enemies)
        if (e && !e->dead) {
          npc = e.get();
          break;
        }
    if (!npc) {
      c.fail("no live enemy");
      return;
    }
  } else if (!(npc = npcAt(c, a[0]))) {
    return;
  }
  bool head = false, explosion = false;
  float distance = 0;
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i].text == "headshot") head = true;
    else if (a[i].text == "explosion") explosion = true;
    else if (a[i].text == "distance") distance = float(*ScriptParser::toNumber(a[++i].text));
  }
  BodyLocation* where = nullptr;
  engine::GameObject& place = hitPlace(*npc, head, where);
  // A headshot needs a real head location. Without this test the hit would land on the NPC's own
  // object and the script would pass as a headshot. A body hit may use that fallback.
  if (head && !where) {
    c.fail(npc->name() + " has no head location");
    return;
  }
  // Enough to kill through the location's multiplier, with a hit point to spare.
  float mult = where && where->damageMultiplier > 0 ? where->damageMultiplier : 1.0f;
  // With 100 hit points and a multiplier of 4 the amount is 100 / 4 + 1 = 26, and 26 * 4 = 104
  // exceeds 100. A missing location or a multiplier of zero or less counts as 1, which also keeps
  // the division valid.
  DamageInfo info = hitOn(*npc, place, npc->hitPoints / mult + 1);
  info.distance = distance;
  info.explosion = explosion;
  // The hit may destroy the NPC at once. The reference is then empty, which counts as a kill in
  // the last test; only an NPC that still exists and is not dead is a failure.
  engine::Ref<Npc> keep = npc;
  if (!fpskit::DamageRouter::apply(place, info)) {
    c.fail(npc->name() + " took no damage");
    return;
  }
  if (keep && !keep->dead) c.fail(npc->name() + " survived with " + fmt(keep->hitPoints) + " hit points");
}

// Sends the amount as written, without the division by the location's multiplier that runKill
// does, and does not ask whether the NPC survived.
void runEnemyDamage(CommandContext& c, Args a) {
  Npc* npc = npcAt(c, a[0]);
  if (!npc) return;
  BodyLocation* where = nullptr;
  engine::GameObject& place = hitPlace(*npc, false, where);
  DamageInfo info = hitOn(*npc, place, float(*ScriptParser::toNumber(a[1].text)));
  info.distance = 1;
  if (!fpskit::DamageRouter::apply(place, info)) c.fail(npc->name() + " took no damage");
}

void runPlayerDamage(CommandContext& c, Args a) {
  fpskit::Player* p = playerOf(c);
  if (!p) return;
  // Only amount, point and faction are set; direction, distance and the explosion flag keep the
  // defaults of DamageInfo.
  DamageInfo info;
  info.amount = float(*ScriptParser::toNumber(a[0].text));
  info.point = p->transform().position();
  info.attackerFaction = kEnemyFaction;
  fpskit::DamageRouter::apply(p->gameObject(), info);
}

void runEnter(CommandContext& c, Args a) {
  fpskit::Player* p = playerOf(c);
  // Each lookup runs only if the one before it succeeded, so the trigger is not searched for when
  // the player has no collider.
  engine::Collider* mine = p ? playerCollider(c, *p) : nullptr;
  engine::Collider* trigger = mine ? colliderAt(c, a[0], true) : nullptr;
  if (!trigger) return;
  engine::Ref<engine::Collider> keepMine = mine, keepTrigger = trigger;
  // The trigger's side is told first, then the player's. The player's receivers are gathered only
  // after the first round, so they reflect what those callbacks enabled, disabled or added.
  for (engine::Component* comp : receivers(*trigger)) comp->OnTriggerEnter(*mine);
  if (!keepMine || !keepTrigger) return;  // a receiver destroyed one of them at once
  for (engine::Component* comp : receivers(*mine)) comp->OnTriggerEnter(*trigger);
}

void runCollide(CommandContext& c, Args a) {
  fpskit::Player* p = playerOf(c);
  engine::Collider* mine = p ? playerCollider(c, *p) : nullptr;
  engine::Collider* other = mine ? colliderAt(c, a[0], false) : nullptr;
  if (!other) return;
  engine::Vector3 pc = mine->bounds().center, oc = other->bounds().center;
  engine::Vector3 pointOnOther = other->ClosestPoint(pc), pointOnMine = mine->ClosestPoint(oc);
  // Points from the other collider towards the player. With the player's centre at (0, 0, 0) and
  // the other's at (0, 0, 2), n is (0, 0, -1); the player's side receives n and the other side
  // receives (0, 0, 1).
  engine::Vector3 n = (pc - oc).normalized();
  // Both contacts are filled in before any callback runs, so the second side sees the geometry
  // from the moment of contact even if the first side moved something.
  engine::Collision toOther{mine, &mine->gameObject(), pointOnOther, n * -1.0f, {}};
  engine::Collision toPlayer{other, &other->gameObject(), pointOnMine, n, {}};
  engine::Ref<engine::Collider> keepMine = mine, keepOther = other;
  for (engine::Component* comp : receivers(*other)) comp->OnCollisionEnter(toOther);
  if (!keepMine || !keepOther) return;
  for (engine::Component* comp : receivers(*mine)) comp->OnCollisionEnter(toPlayer);
}

void runBot(CommandContext& c, Args a) {
  fpskit::Player* p = playerOf(c);
  if (!p) return;
  auto* bot = p->GetComponent<fpskit::Bot>();
  bool on = a[0].text == "on";
  // Turning the bot off when there is none is already the wanted state, so it is neither a failure
  // nor a reason to add one. Once added, a bot is disabled rather than removed, and "bot on"
  // enables the same component again.
  if (!bot && !on) return;
  if (!bot) bot = &p->gameObject().AddComponent<fpskit::Bot>();
  bot->SetEnabled(on);
}

}  // namespace

void registerKitCommands(ScenarioDriver& d) {
  // Has its own check instead of a fixed argument count, because its options are free in number
  // and order.
  d.addCommand("enemy kill", {validateKill, runKill});
  d.addCommand("enemy damage", {[](Args a) {
                                  if (auto e = ScenarioDriver::arity(a, 2, 2, "enemy damage ADDR N"); !e.empty()) return e;
                                  if (auto e = ScenarioDriver::address(a[0]); !e.empty()) return e;
                                  return ScenarioDriver::number(a[1], "damage", 0);
                                },
                                runEnemyDamage});
  d.addCommand("player damage", {[](Args a) {
                                   if (auto e = ScenarioDriver::arity(a, 1, 1, "player damage N"); !e.empty()) return e;
                                   return ScenarioDriver::number(a[0], "damage", 0);
                                 },
                                 runPlayerDamage});
  d.addCommand("player enter", {[](Args a) {
                                  if (auto e = ScenarioDriver::arity(a, 1, 1, "player enter ADDR"); !e.empty()) return e;
                                  return ScenarioDriver::address(a[0]);
                                },
                                runEnter});
  d.addCommand("player collide", {[](Args a) {
                                    if (auto e = ScenarioDriver::arity(a, 1, 1, "player collide ADDR"); !e.empty()) return e;
                                    return ScenarioDriver::address(a[0]);
                                  },
                                  runCollide});
  d.addCommand("bot", {[](Args a) {
                         if (auto e = ScenarioDriver::arity(a, 1, 1, "bot on|off"); !e.empty()) return e;
                         return ScenarioDriver::oneOf(a[0], {"on", "off"});
                       },
                       runBot});
}

}  // namespace driver
