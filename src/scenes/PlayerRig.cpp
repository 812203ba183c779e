#include "scenes/PlayerRig.h"

#include "actors/CustomCharacterController.h"
#include "actors/RocketLauncher.h"
#include "mission/CrosshairAutoFire.h"
#include "mission/PlayerTalents.h"
#include "mission/WeaponTalents.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/CharacterController.h"
#include "kit/fpskit/Bot.h"
#include "kit/fpskit/Explosive.h"
#include "kit/fpskit/Footsteps.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/PlayerMover.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/WeaponTable.h"
#include "kit/fpskit/Weapons.h"

namespace scenes {

PlayerRig PlayerRig::build(engine::World& w, engine::GameObject& hudRect, engine::GameObject& missileTemplate,
                           engine::GameObject& grenadeTemplate) {
  PlayerRig rig;
  engine::GameObject& pgo = w.CreateGameObject("Player");
  rig.root = &pgo;
  pgo.tag = "Player";
  pgo.layer = fpskit::KitPhysics::kPlayerLayer;
  auto& cc = pgo.AddComponent<engine::CharacterController>();
  cc.radius = 0.4f;
  cc.height = 1.8f;
  cc.center = {0, 0.9f, 0};
  auto& player = pgo.AddComponent<fpskit::Player>();
  player.hudRect = &hudRect;
  pgo.AddComponent<fpskit::PlayerMover>();
  auto& look = pgo.AddComponent<fpskit::LookControl>();
  player.animator = &pgo.AddComponent<engine::Animator>();
  pgo.AddComponent<fpskit::Footsteps>();

  engine::GameObject& cam = w.CreateGameObject("MainCamera", &pgo.transform());
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 1.6f, 0};
  // The mission's view; above any camera a scene may keep for menus.
  auto& view = cam.AddComponent<engine::Camera>();
  view.depth = 1;
  look.cameraTransform = &cam.transform();
  player.cameraTransform = &cam.transform();
  auto& pc = cam.AddComponent<fpskit::PlayerCamera>();
  pc.player = &player;
  pc.camera = &view;
  cam.AddComponent<game::CrosshairAutoFire>().playerCamera = &pc;

  // --- the arsenal ---
  engine::GameObject& wgo = w.CreateGameObject("Weapons", &cam.transform());
  pc.weaponObject = &wgo;
  auto& weapons = wgo.AddComponent<fpskit::Weapons>();
  const fpskit::WeaponTable& table = fpskit::WeaponTable::of(w);
  weapons.weaponOrder.resize(std::size_t(table.count()) + 1);
  for (int n = 1; n <= table.count(); ++n) {
    engine::GameObject& g = w.CreateGameObject(table.weapon(n).name, &wgo.transform());
    auto& wp = g.AddComponent<fpskit::Weapon>();
    wp.applyStats(table.weapon(n));
    wp.player = &player;
    wp.layerMask = fpskit::KitPhysics::kPlayerShotMask;
    // Weapon 1 is in hand until the controller raises keys::Selected_Gun at start.
    wp.haveWeapon = n == 1;
    g.SetActive(n == 1);
    weapons.weaponOrder[std::size_t(n)] = &wp;
    // The report of each shot.
    g.AddComponent<engine::AudioSource>().playOnAwake = false;
    wp.fireSound.name = "gunshot";
  }
  weapons.currentWeapon = 1;
  engine::GameObject& gw = w.CreateGameObject("GrenadeWeapon", &wgo.transform());
  auto& grenade = gw.AddComponent<fpskit::Weapon>();
  grenade.applyGrenadeStats(table.grenade());
  grenade.player = &player;
  grenade.grenadeTemplate = &grenadeTemplate;
  weapons.grenadeWeapon = &grenade;
  wgo.AddComponent<game::WeaponTalents>().weapons = &weapons;

  // The BAZOOKA fires missiles through the game's launcher instead of rays.
  fpskit::Weapon* bazooka = weapons.weapon(game::CustomCharacterController::kBazooka);
  engine::GameObject& launchPoint = w.CreateGameObject("LaunchPoint", &bazooka->transform());
  launchPoint.transform().localPosition = {0, 0, 1.0f};
  // The launcher turns each missile 90 degrees about X under the launch point (a model built
  // along its up axis); the launch point turns back by as much, so the missile's forward, its
  // flight, is the launcher's aim.
  launchPoint.transform().localRotation = engine::Quaternion::Euler(-90, 0, 0);
  auto& launcher = bazooka->gameObject().AddComponent<game::RocketLauncher>();
  launcher.missile = &missileTemplate;
  launcher.spawnPoint = &launchPoint.transform();
  launcher.rocketLauncherWeaponBehaviour = bazooka;
  launcher.rocketLauncherAnim = &bazooka->gameObject().AddComponent<engine::Animator>();
  launcher.dustParticleSystem = &launchPoint.AddComponent<engine::ParticleSystem>();
  launcher.nextFireTime = bazooka->reloadTime;
  // The kit's shot still spends the round (so the reserve and clip work as for any weapon) but
  // carries no damage: the missile's explosion is the hit, once.
  bazooka->damage = 0;

  // --- the game's components on the player ---
  auto& controller = pgo.AddComponent<game::CustomCharacterController>();
  controller.player = &player;
  controller.weapons = &weapons;
  // The capture cue of a flag the player stands in.
  auto& flagSound = pgo.AddComponent<engine::AudioSource>();
  flagSound.clip.name = "flag_captured";
  flagSound.playOnAwake = false;
  controller.flagCapturedSound = &flagSound;
  auto& talents = pgo.AddComponent<game::PlayerTalents>();
  talents.player = &player;
  auto& bot = pgo.AddComponent<fpskit::Bot>();
  bot.player = &player;
  // The launcher's missile bursts with the blast that hurts the shooter too.
  bot.blastWeapon = game::CustomCharacterController::kBazooka;
  if (auto* blast = missileTemplate.GetComponent<fpskit::Explosive>()) bot.blastReach = blast->radius;
  bot.SetEnabled(false);

  rig.player = &player;
  rig.look = &look;
  rig.weapons = &weapons;
  rig.grenadeWeapon = &grenade;
  rig.controller = &controller;
  rig.talents = &talents;
  rig.bot = &bot;
  return rig;
}

}  // namespace scenes
