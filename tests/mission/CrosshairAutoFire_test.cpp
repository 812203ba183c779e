// Auto-fire from the camera: shoots at what the crosshair is on, and colours the crosshair.
#include <gtest/gtest.h>

#include <string>

#include "mission/CrosshairAutoFire.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"

using game::CrosshairAutoFire;

namespace {

// Builds the least scene that auto-fire needs: a player with a camera, one gun in hand, crosshair
// images under the HUD and a single target ahead. Tests call build once, then step the world and
// look at the gun's shots and the image colours.
class CrosshairAutoFireTest : public ::testing::Test {
 protected:
  // The player at the origin looking along +z; something tagged `tag` 10 units ahead.
  void build(const std::string& tag, bool autoFire, float distance = 10) {
    engine::World::BuildScope scope(w);
    auto& playerGo = w.CreateGameObject("Player");
    player = &playerGo.AddComponent<fpskit::Player>();
    player->autoFire = autoFire;
    auto& hud = w.CreateGameObject("HudRect");
    player->hudRect = &hud;
    for (int i = 0; i < 4; ++i) {
      // White is neither of the two colours the script gives, so an image still white was left
      // alone. The fourth image is there to show that the colouring stops after three.
      auto& img = w.CreateGameObject("Cross" + std::to_string(i), &hud.transform()).AddComponent<engine::ui::Image>();
      img.color = engine::Color::white();
      cross.push_back(&img);
    }
    auto& cam = w.CreateGameObject("Camera", &playerGo.transform());
    player->cameraTransform = &cam.transform();
    auto& weaponObj = w.CreateGameObject("WeaponObject", &cam.transform());
    auto& weapons = weaponObj.AddComponent<fpskit::Weapons>();
    gun = &w.CreateGameObject("Gun1", &weaponObj.transform()).AddComponent<fpskit::Weapon>();
    gun->weaponNumber = 1;
    gun->fireRate = 0.1f;
    gun->bulletsLeft = 30;
    gun->spread = 0;
    // Slots are indexed by weapon number, so 18 of them cover 0 to 17. The gun's number, its slot
    // and currentWeapon must all be 1 for it to be the weapon in hand.
    weapons.weaponOrder.resize(18);
    weapons.weaponOrder[1] = gun;
    weapons.currentWeapon = 1;
    auto& pc = cam.AddComponent<fpskit::PlayerCamera>();
    pc.player = player;
    pc.weaponObject = &weaponObj;
    aim = &cam.AddComponent<CrosshairAutoFire>();

    auto& target = w.CreateGameObject("Target");
    target.tag = tag;
    // The box is centred on this point and half a unit deep, so at distance 10 its near face is at
    // 9.75.
    target.transform().SetPosition({0, 0, distance});
    target.AddComponent<engine::BoxCollider>().size = {2, 2, 0.5f};
  }

  engine::World w;
  fpskit::Player* player = nullptr;
  fpskit::Weapon* gun = nullptr;
  CrosshairAutoFire* aim = nullptr;
  std::vector<engine::ui::Image*> cross;
};

// Firing and colour are separate expectations because they can differ: a target with auto-fire off
// still turns the crosshair red.
struct AimCase {
  const char* tag;
  bool autoFire;
  bool fires;
  engine::Color crosshair;
};

// Adds the parameter to the shared fixture, so the plain tests below can use the same scene
// without one.
class CrosshairAutoFireCases : public CrosshairAutoFireTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CrosshairAutoFireCases, FiresOnlyAtTargetsUnderTheCrosshairWithAutoFireOn) {
  const AimCase c = GetParam();
  build(c.tag, c.autoFire);
  w.StepFrames(2);
  EXPECT_EQ(gun->shotsFired > 0, c.fires);
  // Equal counts show that the shots came from auto-fire and that each one it counted really left
  // the gun.
  EXPECT_EQ(aim->autoShots, gun->shotsFired);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cross[std::size_t(i)]->color, c.crosshair) << "crosshair image " << i;
  EXPECT_EQ(cross[3]->color, engine::Color::white()) << "only the first three images are the crosshair";
}

// The tag decides the colour, red for Flesh and AimAssist and green for the others. Firing needs
// both a red tag and auto-fire on.
INSTANTIATE_TEST_SUITE_P(Targets, CrosshairAutoFireCases,
                         ::testing::Values(AimCase{"Flesh", true, true, engine::Color::red()},
                                           AimCase{"AimAssist", true, true, engine::Color::red()},
                                           AimCase{"Flesh", false, false, engine::Color::red()},
                                           AimCase{"Wall", true, false, engine::Color::green()},
                                           AimCase{"Untagged", false, false, engine::Color::green()}));

TEST_F(CrosshairAutoFireTest, HeldOnTargetFiresAtTheWeaponsRateNotEveryFrame) {
  build("Flesh", true);
  w.StepSeconds(1.0);
  // 60 frames in a second, one shot per 0.1 s.
  EXPECT_GE(gun->shotsFired, 9);
  // The margin of one either side of 10 allows for the shot at the very start and for intervals
  // that end between frames.
  EXPECT_LE(gun->shotsFired, 11);
}

TEST_F(CrosshairAutoFireTest, NothingWithinRangeLeavesTheCrosshairAndHoldsFire) {
  // At 900 units even a Flesh target is out of reach. The crosshair stays white, not green, since
  // green means that something else was hit.
  build("Flesh", true, 900);
  w.StepFrames(3);
  EXPECT_EQ(gun->shotsFired, 0);
  EXPECT_EQ(cross[0]->color, engine::Color::white());
}

}  // namespace
