#pragma once
// One weapon of the player: its ammunition, timing and firing. Shots are rays from the player's
// camera (the layer mask leaves out the player's own body); each pellet damages what it meets
// first. An empty clip reloads from the reserve, which takes reloadTime seconds of game time.
// A non-reloading weapon (the grenade) fires straight from its reserve. While its object is
// active the weapon reads the inputs "Fire" (held) and "Reload" (went down).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WeaponStats.h"

namespace fpskit {

class Weapon : public engine::Component {
 public:
  // --- identity ---
  int weaponNumber = 0;            // 1..17; 0 for the grenade
  std::string weaponName;

  // --- designer values (from data/weapons.json through applyStats, or set directly) ---
  float damage = 20;               // hit points taken per pellet that hits
  float range = 100;               // units a shot reaches (the grenade: its blast radius)
  float spread = 1;                // degrees
  int pellets = 1;                 // rays per shot
  float force = 2;                 // impulse on a rigid body hit, mass x units/s (the grenade: at the centre)
  int roundsPerClip = 30;          // rounds
  int maxAmmo = 300;               // rounds the reserve holds at most
  float fireRate = 0.1f;           // seconds between shots
  float reloadTime = 2;            // seconds

  // --- state ---
  int bulletsLeft = 30;            // rounds in the clip
  int ammo = 150;                  // reserve rounds
  bool haveWeapon = true;          // carried
  bool cycleSelect = true;         // reachable by cycling
  bool nonReloading = false;       // fires from the reserve, no clip
  bool reloading = false;
  engine::Ref<Player> player;
  int layerMask = KitPhysics::kPlayerShotMask;  // everything but the player and debris

  // --- grenade ---
  bool isGrenade = false;
  engine::Ref<engine::GameObject> grenadeTemplate;  // copied for each throw
  float throwSpeed = 14;           // units per second

  // --- counters (tests, the driver) ---
  engine::AudioClip fireSound;     // each shot, on the weapon's AudioSource, while sound is on
  int shotsFired = 0;
  int hits = 0;
  int impacts = 0;                 // pellets that struck something that takes no damage (a wall)
  engine::Vector3 lastImpact;      // where the last of those struck, world space

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Copies designer values from the table entry; fills the clip and sets the reserve.
  void applyStats(const WeaponStats& s);
  void applyGrenadeStats(const GrenadeStats& g);

  // One shot (or throw) now if the weapon can: carried, not reloading, the fire interval has
  // passed, rounds available. An empty clip starts a reload instead. Returns true when it fired.
  bool Fire();
  // Starts a reload when the clip is not full, the reserve has rounds and none is running.
  bool Reload();
  // Seconds of game time until the running reload ends (0 when none runs).
  float reloadRemaining() const { return reloadLeft_; }

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void finishReload();
  void castShot();
  void throwGrenade();

  double nextFireTime_ = 0;        // game time from which the next shot may go
  float reloadLeft_ = 0;           // seconds of the running reload
};

}  // namespace fpskit
