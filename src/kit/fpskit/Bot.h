#pragma once
// A player made of code. It drives the same inputs a person does (look axes, move axes, "Fire",
// "Reload", "MediKit") and knows only what a person could: its own health and ammunition, and
// the positions of enemies it can see (line of sight from the camera, inside its view cone).
// It turns at a human rate after a short reaction delay, closes or keeps range on the
// navigation mesh, fires when on target, reloads when empty, presses "MediKit" when hurt, throws
// a grenade ("Throw Grenade") at enemies bunched together while it has grenades, and
// with nothing in sight walks to health pickups or the spot it last saw an enemy, looking about;
// It keeps the strongest weapon it carries in hand (turning the wheel back after a pickup put a
// weaker one there) and walks only to weapon pickups stronger than the one in hand, except that
// a weapon whose shot bursts and hurts the shooter too (the launcher) is put away for an enemy
// inside its blast and taken up again once the enemy is farther off;
// with nothing to go on it sweeps the level: it walks to the nearest spot it has not had in view
// since the last sweep ended, so an enemy holding a corner out of sight is found in the end. A
// walk that gets nowhere (pressed against a wall's end) is planned again from where it stands,
// and after a few tries its goal is given up.
// Deterministic: no randomness of its own, and it runs in the world's input sampling.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"

namespace fpskit {

class Weapons;


class Bot : public engine::Component, public engine::InputSource {
 public:
  engine::Ref<Player> player;
  float maxTurnRate = 180;        // degrees per second
  float reactionTime = 0.25f;     // seconds from first sight to the first turn
  float viewCone = 120;           // full angle, degrees
  float viewRange = 60;           // units
  float aimTolerance = 5.0f;      // degrees of aim error at which it pulls the trigger
  // A weapon with at least this many seconds between shots is fired by taps (pressed one frame,
  // released the next), as a person fires a launcher that wants a new press for every shot.
  float tapFireRate = 0.2f;
  float preferredRange = 14;      // units it likes to fight at
  float healBelow = 0.35f;        // share of maximum health that sends it for a medical kit
  float medikitCooldown = 3;      // seconds between presses
  // A grenade goes at a group: at least `grenadeGroup` enemies in sight within `grenadeSpread`
  // units of the one it fights, between `grenadeMinRange` and `grenadeMaxRange` units away.
  int grenadeGroup = 2;
  float grenadeSpread = 4;
  float grenadeMinRange = 9;     // beyond the blast's reach of itself
  float grenadeMaxRange = 24;
  float grenadeCooldown = 4;      // seconds between throws
  // A weapon (by number) whose shot bursts on whatever it meets and hurts everyone within
  // `blastReach` units of that, the shooter too: never fired at a target nearer than the reach
  // plus `blastMargin`, nor while something else (a team mate, a body, a crate, its own missile)
  // is that near in the line of fire (`blastPathRadius` units either side); the strongest other weapon carried fights on
  // until the target is twice the margin beyond the reach with the line clear. 0: no such weapon.
  int blastWeapon = 0;
  float blastReach = 0;
  float blastMargin = 2;
  float blastPathRadius = 0.6f;
  // Objects it walks over when no enemy is in sight, besides the kit's health and weapon
  // pickups: the game's pickups by tag. Health (the first tag, and health packs) only when hurt.
  std::vector<std::string> pickupTags{"pickuphealthkit", "pickupcoins", "pickupbullets"};
  float lookoutSpacing = 4;       // units between the spots of a sweep (a grid over the walkable floor)
  float lookoutRange = 100;       // units from where it first sweeps to the farthest spot on either axis

  // --- runtime (tests and the driver read these) ---
  engine::Ref<Npc> target;
  bool targetVisible = false;
  engine::Vector3 lastSeen;
  bool hasLastSeen = false;
  int shotsRequested = 0;
  int medikitPresses = 0;
  int grenadesThrown = 0;
  // Pickups it has seen (in its view, nothing in between) and not yet walked over.
  std::vector<engine::Ref<engine::GameObject>> knownPickups;
  // The sweep: the spots it can walk to (laid out the first time it has nothing to go on), which
  // of them it has had in view in the current sweep, and the sweeps finished.
  std::vector<engine::Vector3> lookouts;
  std::vector<bool> lookoutSeen;
  int sweepsDone = 0;

  void OnEnable() override;
  void OnDisable() override;
  void sample(engine::InputState& input, float unscaledDeltaTime) override;

  // Whether a person at the player's eyes could see `npc` now (range, cone, line of sight).
  bool sees(const Npc& npc) const;

  void reflect(engine::FieldVisitor& v) override;

 private:
  void look(engine::InputState& in, engine::Vector3 point, float dt, float& yawErr, float& pitchErr);
  // Whether to throw at the group around `at` now; aims on the way (true while it is handling the throw).
  bool throwAtGroup(engine::InputState& in, const Npc& at, float dt);
  // Where to look so a grenade thrown from the eye lands `distance` units away on the ground `drop` below it.
  engine::Vector3 throwAimPoint(engine::Vector3 towards, float distance, float drop) const;
  bool walkTowards(engine::InputState& in, engine::Vector3 goal, float speed);
  engine::Vector3 nextCorner(engine::Vector3 goal);
  bool seesPoint(engine::Vector3 p) const;
  // Whether a blast weapon fired at `npc` now would burst within `within` units: something other
  // than the target is in the line of fire that near.
  bool lineOfFireBlocked(const Npc& npc, float within) const;
  // A weapon's strength by number: its sustained damage from the weapons' data (0 for none).
  float strength(int number) const;
  // Back to the strongest carried weapon with rounds left (a pickup puts its own in hand).
  void keepStrongestInHand(engine::InputState& in, Weapons* weapons, float dt);
  void notePickups();
  engine::GameObject* choosePickup();
  void noteLookouts(float dt);
  int chooseLookout();

  float reactionLeft_ = 0;
  float medikitWait_ = 0;
  float grenadeWait_ = 0;
  float switchWait_ = 0;          // seconds before the next turn of the wheel
  bool grenadeHeld_ = false;
  float scanTimer_ = 0;
  bool reloadHeld_ = false;
  bool fireHeld_ = false;         // the trigger was pressed in the last sample
  bool medikitHeld_ = false;
  bool blastHeldBack_ = false;    // the blast weapon is put away: its target is too near
  float lastHp_ = -1;
  engine::Vector3 pathGoal_{1e9f, 1e9f, 1e9f};
  std::vector<engine::Vector3> path_;
  std::size_t pathAt_ = 0;
  engine::Vector3 walkedFrom_{1e9f, 1e9f, 1e9f};  // walkTowards: where the last second of walking began
  float walkedFor_ = 0;           // seconds walked since then
  int stuckTries_ = 0;            // seconds in a row it got nowhere
  bool registered_ = false;
  std::vector<std::vector<engine::GameObject*>> tagged_;  // notePickups: objects by pickup tag
  bool lookoutsLaid_ = false;
  int lookoutGoal_ = -1;          // index into lookouts, -1: none chosen
  float lookoutCheck_ = 0;        // seconds to the next look over the unseen spots
};

}  // namespace fpskit
