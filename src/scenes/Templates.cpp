#include "scenes/Templates.h"

#include "actors/CustomCharacterController.h"
#include "actors/DestroyAfterSomeTime.h"
#include "actors/DestryObject.h"
#include "actors/MissileAddForce.h"
#include "mission/DecreaseEnemyCounter.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "kit/fpskit/Explosive.h"
#include "kit/fpskit/Grenade.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/WeaponTable.h"
#include "kit/fpskit/Npc.h"

namespace scenes {
namespace {

constexpr float kMissileLifetime = 10;  // seconds: 400 m at its speed, far past any arena
constexpr float kBlastSeconds = 1.2f;   // a blast's fire and smoke, game time
constexpr float kSpentBlastRemoval = 2; // seconds after the blast its spent effect is removed

// Fire and smoke where something blows up: one burst, larger than a bullet's sparks.
engine::ParticleSystem& blast(engine::GameObject& go) {
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.loop = false;
  ps.duration = 0.3f;
  ps.startLifetime = kBlastSeconds;
  ps.spread = 6;
  return ps;
}

// An NPC template named `name` with the kit's NPC body (its agent, a capsule body location and a
// head location) and the fighting values of the level or the team member.
engine::GameObject& npcBody(engine::World& w, const std::string& name, float hitPoints, float damage, float fireRate) {
  engine::GameObject& t = w.CreateTemplate("Enemy");
  auto& npc = t.AddComponent<fpskit::Npc>();
  npc.hitPoints = hitPoints;
  npc.attackDamage = damage;
  npc.attackRate = fireRate;
  fpskit::Npc::addBody(w, t);
  t.name = name;
  return t;
}

}  // namespace

// Health, damage, fire rate and view range come from the level, while the name and the two speeds
// come from the enemy type, so one type can grow harder from level to level.
engine::GameObject& Templates::enemy(engine::World& w, const ChapterData::EnemyType& type, const ChapterData::Level& level,
                                     bool endless) {
  engine::GameObject& t = npcBody(w, type.name, level.enemyHitPoints, level.enemyDamage, level.enemyFireRate);
  t.tag = "Enemy";
  auto* npc = t.GetComponent<fpskit::Npc>();
  npc->sightRange = level.enemyViewRange;
  // Caps the attack range at the view range, so an enemy does not attack from farther than it
  // sees. With a kit range of 30, a view range of 20 gives 20, and one of 50 leaves 30.
  npc->attackRange = std::min(npc->attackRange, level.enemyViewRange);
  npc->walkSpeed = type.walkSpeed;
  npc->runSpeed = type.runSpeed;
  // Added to the template itself, so enemies made from it carry the counter; outside the endless
  // mode it is absent.
  if (endless) t.AddComponent<game::DecreaseEnemyCounter>();
  return t;
}

engine::GameObject& Templates::companion(engine::World& w, const ChapterData::TeamMember& member) {
  engine::GameObject& t = npcBody(w, member.name, member.hitPoints, member.damage, member.fireRate);
  t.tag = "TeamMember";
  // Used without a null check: this relies on the kit placing the Npc on the template's root
  // object.
  t.GetComponent<fpskit::Npc>()->factionNum = 1;
  // "Flesh" marks an enemy's body for the crosshair's auto-fire; the companion's body is not one.
  for (int i = 0; i < t.transform().childCount(); ++i) {
    // Visits direct children only, which is enough as long as the kit hangs its body parts
    // straight under the root. Parts with another tag keep it.
    engine::GameObject& part = t.transform().GetChild(i)->gameObject();
    if (part.CompareTag("Flesh")) part.tag = "TeamMember";
  }
  return t;
}

engine::GameObject& Templates::grenade(engine::World& w) {
  engine::GameObject& g = fpskit::Grenade::makeTemplate(w);
  // Each blast leaves its own effect behind, gone once spent (a game-time delay: a pause holds it).
  engine::GameObject& effect = w.CreateTemplate("GrenadeBlast");
  blast(effect);
  effect.AddComponent<game::DestroyAfterSomeTime>().TimeToDestroy = kSpentBlastRemoval;
  g.GetComponent<fpskit::Explosive>()->effectTemplate = &effect;
  return g;
}

engine::GameObject& Templates::missile(engine::World& w) {
  engine::GameObject& m = w.CreateTemplate("Missile");
  m.layer = fpskit::KitPhysics::kDebrisLayer;
  m.AddComponent<engine::SphereCollider>().radius = 0.12f;
  auto& rb = m.AddComponent<engine::Rigidbody>();
  rb.useGravity = false;
  rb.mass = 2;
  auto& ex = m.AddComponent<fpskit::Explosive>();
  // The launcher's own weapon record carries the blast's damage (its shot by ray carries none).
  ex.damage = fpskit::WeaponTable::of(w).weapon(game::CustomCharacterController::kBazooka).damage;
  ex.radius = 5;
  ex.force = 30;
  // The missile removes itself after its explosion effect (MissileAddForce), not at the blast.
  ex.destroyOnDetonate = false;
  auto& sound = m.AddComponent<engine::AudioSource>();
  sound.clip.name = "missile_explosion";
  sound.playOnAwake = false;
  engine::GameObject& model = w.CreateGameObject("Model", &m.transform());
  engine::GameObject& effect = w.CreateGameObject("Explosion", &m.transform());
  blast(effect);  // plays each time the missile shows it
  effect.SetActive(false);
  auto& mf = m.AddComponent<game::MissileAddForce>();
  mf.missileModel = &model;
  mf.particleEffect = &effect;
  mf.velocity = 2000;  // x the 0.02 s fixed step: 40 m/s
  // A missile that meets nothing (fired at the sky) is gone once it is far past the arena.
  m.AddComponent<game::DestryObject>().destroyTime = kMissileLifetime;
  return m;
}

}  // namespace scenes
