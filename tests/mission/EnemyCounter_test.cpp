// The mission counters: remaining enemies, grenades saved as thrown, the flag timer, emptied
// pickup weapons and the medical-kit cue.
#include "mission/EnemyCounter.h"

#include <gtest/gtest.h>

#include "mission/MissionWorld.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/fpskit/Weapons.h"
#include "progress/GameConfiguration.h"
#include "roles/RoleDoubles.h"

namespace game {
namespace {

using test_mission::MissionWorld;
using test_mission::Options;

TEST(EnemyCounter, CampaignShowsRemainingOverTotalFromTheDirector) {
  MissionWorld m(Options{.atStart = 1, .quota = {4}});
  m.w.Step();
  EXPECT_EQ(m.counter->RemainingText->text, "4 / 4");
  MissionWorld::kill(*m.liveEnemies().front());
  // The quota, not the number of enemies standing, gives both figures: one enemy is alive at the
  // start, yet the text reads 4 / 4. Its death lowers the left figure to 3 on the next step and
  // leaves the total alone.
  m.w.Step();
  EXPECT_EQ(m.counter->RemainingText->text, "3 / 4");
}

TEST(EnemyCounter, EndlessModeStartsTheFlagTimerOnceWhenTheCountReachesZero) {
  MissionWorld m(Options{.atStart = 0, .quota = {3}}, [](engine::World& w) { w.prefs().SetString("InfiniteMode", "Yes"); });
  EXPECT_EQ(m.w.prefs().GetString("InfiniteMode", ""), "Yes");  // the counters leave the mode alone
  m.counter->isDisableFlagIndicator = true;
  m.w.Step();
  EXPECT_EQ(m.counter->RemainingText->text, "3");
  EXPECT_FALSE(m.counter->captureFlagInicator->activeSelf());
  // The count is set to zero by hand and ten frames pass with it there. A timer started anew on
  // those frames would show below as a late end or a repeated reward; one start ends the mission
  // within 7.1 seconds and leaves Cash at 100.
  m.counter->RemainingEnemies = 0;
  m.w.StepFrames(10);
  EXPECT_TRUE(m.counter->captureFlagInicator->activeSelf());
  EXPECT_TRUE(m.counter->flagTimerStarted);
  m.w.StepSeconds(7.1);
  EXPECT_TRUE(m.stat->isGameEnd);
  EXPECT_EQ(m.w.prefs().GetInt("Cash", 0), 100);  // the reward of level 0, paid once
}

TEST(EnemyCounter, GrenadesComeFromTheStoreAndAreSavedAsThrown) {
  MissionWorld m(Options{.atStart = 0}, [](engine::World& w) { w.prefs().SetInt("TotalGernades", 4); });
  EXPECT_EQ(m.grenade->ammo, 4);
  // Lowering the ammo by hand stands for the throw. The next step must carry the lower number to
  // the store as well as to the text, so 4 becomes 3 in both.
  m.grenade->ammo = 3;  // one thrown
  m.w.Step();
  EXPECT_EQ(m.w.prefs().GetInt("TotalGernades", 0), 3);
  EXPECT_EQ(m.counter->gernadeLeftText->text, "3");
  GameConfiguration::setGrenade(2);  // a grant in the mission
  // The grant is added to what is left, not put in its place: 3 + 2 = 5. The purchase flag must be
  // down afterwards, so that one grant is taken once.
  m.w.Step();
  EXPECT_EQ(m.grenade->ammo, 5);
  EXPECT_EQ(m.counter->gernadeLeftText->text, "5");
  EXPECT_TRUE(m.w.log().contains(" Yes Its Purchased"));
  EXPECT_FALSE(GameConfiguration::isGrenadeMediBuy.get());
}

TEST(EnemyCounter, EmptiedPickupWeaponIsDroppedAndTheNextWeaponSelected) {
  // rounds goes into bulletsLeft and reserve into ammo. The weapon goes only when both are zero:
  // one round with no reserve keeps it, and so does an empty magazine with five in reserve.
  struct Case { bool m64Active; int rounds; int reserve; bool dropped; int selected; };
  const Case cases[] = {
      {true, 0, 0, true, 8},
      {true, 1, 0, false, 0},
      {true, 0, 5, false, 0},
      {false, 0, 0, true, 5},  // the SCRIFLE in hand
  };
  for (const Case& c : cases) {
    MissionWorld m(Options{.atStart = 0});
    engine::GameObject* pgo = &m.player->gameObject();
    fpskit::Weapons* weapons;
    fpskit::Weapon *m64, *scrifle;
    {
      engine::World::BuildScope scope(m.w);
      weapons = &pgo->AddComponent<fpskit::Weapons>();
      // The index in weaponOrder is the weapon's own number, so 18 slots leave room for 5 and 8.
      weapons->weaponOrder.resize(18);
      for (int n : {5, 8}) {
        auto& wgo = m.w.CreateGameObject("W" + std::to_string(n), &pgo->transform());
        auto& wpn = wgo.AddComponent<fpskit::Weapon>();
        wpn.weaponNumber = n;
        weapons->weaponOrder[std::size_t(n)] = &wpn;
      }
      m64 = weapons->weaponOrder[8].get();
      scrifle = weapons->weaponOrder[5].get();
    }
    m.w.Step();
    fpskit::Weapon& inHand = c.m64Active ? *m64 : *scrifle;
    fpskit::Weapon& other = c.m64Active ? *scrifle : *m64;
    // Exactly one of the two is active, which tells the counters whose rounds to look at. This
    // comes after the first step, so the case has the last word over whatever start-up selected.
    inHand.gameObject().SetActive(true);
    other.gameObject().SetActive(false);
    inHand.bulletsLeft = c.rounds;
    inHand.ammo = c.reserve;
    m.counter->m64PickUp_Weapon = m64;
    m.counter->scriflePickUp_Weapon = scrifle;
    m.counter->isPickUpGun = true;
    m.w.Step();
    EXPECT_EQ(!inHand.haveWeapon, c.dropped) << c.m64Active << c.rounds << c.reserve;
    EXPECT_EQ(!inHand.cycleSelect, c.dropped);
    // The request stays up while the weapon can still fire and falls with the drop, so the check
    // ends there.
    EXPECT_EQ(m.counter->isPickUpGun, !c.dropped);
  }
}

// With the player controller present, the emptied pickup weapon is replaced through it (so its
// own bookkeeping follows), not through the kit's arsenal.
TEST(EnemyCounterPickupGun, EmptiedPickupSwitchesThroughThePlayerControllerWhenPresent) {
  MissionWorld m(Options{.atStart = 0});
  engine::GameObject* pgo = &m.player->gameObject();
  fpskit::Weapon* m64;
  {
    engine::World::BuildScope scope(m.w);
    auto& weapons = pgo->AddComponent<fpskit::Weapons>();
    weapons.weaponOrder.resize(18);
    auto& wgo = m.w.CreateGameObject("W8", &pgo->transform());
    m64 = &wgo.AddComponent<fpskit::Weapon>();
    m64->weaponNumber = 8;
    weapons.weaponOrder[8] = m64;
  }
  auto& controller =
      testing_roles::claimRole<game::PlayerController, testing_roles::PlayerControllerDouble>(m.w, "Controller");
  m.w.Step();
  m64->gameObject().SetActive(true);
  m64->bulletsLeft = 0;
  m64->ammo = 0;
  m.counter->m64PickUp_Weapon = m64;
  m.counter->isPickUpGun = true;
  m.w.Step();
  EXPECT_EQ(controller.switches, std::vector<int>{8});
  EXPECT_FALSE(m.counter->isPickUpGun);
}

TEST(EnemyCounter, WeaponPickupAsksForTheEmptyWeaponCheck) {
  MissionWorld m(Options{.atStart = 0});
  fpskit::Weapon* w8;
  {
    engine::World::BuildScope scope(m.w);
    auto& weapons = m.player->gameObject().AddComponent<fpskit::Weapons>();
    weapons.weaponOrder.resize(18);
    w8 = &m.w.CreateGameObject("W8", &m.player->transform()).AddComponent<fpskit::Weapon>();
    w8->weaponNumber = 8;
    w8->haveWeapon = false;
    weapons.weaponOrder[8] = w8;
  }
  auto& pickup = m.w.CreateGameObject("Pickup").AddComponent<fpskit::WeaponPickup>();
  m.w.Step();
  ASSERT_TRUE(pickup.PickUpItem());
  // This is the flag the two tests above raise by hand; here taking the item raises it.
  EXPECT_TRUE(m.counter->isPickUpGun);
}

TEST(EnemyCounter, MedicKitCueBelowFortyFiveOffAboveAndUnchangedAtFortyFive) {
  MissionWorld m(Options{.atStart = 0});
  auto& button = m.w.CreateGameObject("MedicKit");
  auto& anim = button.AddComponent<engine::Animator>();
  auto& image = button.AddComponent<engine::ui::Image>();
  m.counter->player = m.player;
  m.counter->medicKitAnimator = &anim;
  m.counter->medicKitButtonImage = &image;
  // The animator starts off, so finding it on at 44 proves that the check switched it.
  anim.SetEnabled(false);

  m.player->hitPoints = 44;
  m.counter->CheckPlayerHealth();
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(image.color, engine::Color::red());
  // 45 belongs to neither side: the cue keeps the state it had, here still on from 44.
  m.player->hitPoints = 45;
  // The enlarged scale stands for a pulse caught midway. Turning the cue off at 46 must put it
  // back to one, or the button would stay at 1.2.
  button.transform().localScale = {1.2f, 1.2f, 1.2f};
  m.counter->CheckPlayerHealth();
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(image.color, engine::Color::red());
  m.player->hitPoints = 46;
  m.counter->CheckPlayerHealth();
  EXPECT_FALSE(anim.enabled());
  EXPECT_EQ(image.color, engine::Color::white());
  EXPECT_EQ(button.transform().localScale, engine::Vector3::one());
}

}  // namespace
}  // namespace game
