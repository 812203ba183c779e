// Cash and ammunition pickups: what they credit, their messages, attached objects, lifetime.
#include <gtest/gtest.h>

#include <string>

#include "actors/BulletsAllpickup.h"
#include "actors/PickupCoins.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Text.h"
#include "kit/fpskit/DecalFader.h"
#include "kit/fpskit/ObjectPool.h"
#include "kit/fpskit/OneShotAudio.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "kit/fpskit/StuckArrow.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/Weapons.h"
#include "roles/Partner.h"

using game::BulletsAllpickup;
using game::PickupCoins;

namespace {

// The mission around the pickups: the main camera naming the player and its weapon object, the
// outcome component's message text and the wave director's coin count. The two mission
// components stay asleep; the pickups only read and write their fields.
class PickupTest : public ::testing::Test {
 protected:
  // Builds the chain a pickup follows to reach the player and the weapon in hand: camera to
  // player, and camera to weapon object to weaponOrder[currentWeapon]. The gun's weaponNumber, its
  // slot and currentWeapon must all be 2, or the ammunition tests would credit some other slot or
  // none.
  void SetUp() override {
    engine::World::BuildScope scope(w);
    auto& playerGo = w.CreateGameObject("Player");
    player = &playerGo.AddComponent<fpskit::Player>();
    auto& wo = w.CreateGameObject("WeaponObject", &playerGo.transform());
    weapons = &wo.AddComponent<fpskit::Weapons>();
    weapons->switchTime = 0;
    weapons->weaponOrder.resize(18);
    gun = &w.CreateGameObject("Gun2", &wo.transform()).AddComponent<fpskit::Weapon>();
    gun->weaponNumber = 2;
    weapons->weaponOrder[2] = gun;
    weapons->currentWeapon = 2;
    auto& cam = w.CreateGameObject("MainCamera");
    auto& pc = cam.AddComponent<fpskit::PlayerCamera>();
    pc.player = player;
    pc.weaponObject = &wo;

    auto& holder = w.CreateGameObject("Mission");
    // Must come before the two components are added: on an inactive object they do not wake, so
    // they neither register themselves nor run mission logic. That is why the instances and
    // partner roles are filled in by hand below.
    holder.SetActive(false);
    outcome = &holder.AddComponent<game::GameStat>();
    director = &holder.AddComponent<game::MyNPCWaveManager>();
    game::GameStat::instance = outcome;  // asleep, they stand for the woken instances
    game::MyNPCWaveManager::instance = director;
    // The role registry is filled as well as the static instance; a test that wants a mission
    // without partners has to clear both.
    game::Partner<game::MissionOutcome>::claim(outcome, outcome);
    game::Partner<game::WaveDirector>::claim(director, director);
    collected = &w.CreateGameObject("CollectedText").AddComponent<engine::ui::Text>();
    // Hidden to begin with, so finding it active after a pickup proves that the pickup showed it.
    collected->gameObject().SetActive(false);
    outcome->CollectedText = collected;
  }
  // Adds a pickup of type T on its own object. Callers set its amounts on the returned component,
  // then step the world so that it can find its player or weapon, and only then call PickUpItem().
  template <class T>
  T& pickup(const char* name, engine::Vector3 at = {}) {
    auto& go = w.CreateGameObject(name);
    go.transform().SetPosition(at);
    return go.AddComponent<T>();
  }
  // Gives null when no sound object exists, which is how the tests tell that nothing was played.
  const fpskit::OneShotAudio* soundPlayed() const { return w.FindObjectOfType<fpskit::OneShotAudio>(); }

  engine::World w;
  fpskit::Player* player = nullptr;
  fpskit::Weapons* weapons = nullptr;
  fpskit::Weapon* gun = nullptr;
  game::GameStat* outcome = nullptr;
  game::MyNPCWaveManager* director = nullptr;
  engine::ui::Text* collected = nullptr;
};

TEST_F(PickupTest, CashPickupCreditsItsCashCountsOnePackAndGoes) {
  w.prefs().SetInt("Cash", 120);
  auto& coins = pickup<PickupCoins>("Coins", {3, 0, 4});
  coins.CoinstoAdd = 50;
  // The second value is the clip's length in seconds, and the lifetime of 1 expected below follows
  // from it.
  coins.pickupSound = {"coins", 1};
  w.Step();
  EXPECT_EQ(coins.player.get(), player) << "found through the main camera";
  coins.PickUpItem();
  // 120 stored plus 50 gives 170. The amount goes straight to the stored preference, while the
  // director counts packs, so its figure rises by 1 whatever the cash.
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 170);
  EXPECT_EQ(director->CoinsCollected, 1);
  EXPECT_EQ(collected->text, "Cash Added+1");
  EXPECT_TRUE(collected->gameObject().activeSelf());
  const fpskit::OneShotAudio* s = soundPlayed();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, "coins");
  EXPECT_FLOAT_EQ(s->volume, 0.75f);
  EXPECT_FLOAT_EQ(s->spatialBlend, 1);
  EXPECT_FLOAT_EQ(s->pitch, 1);
  EXPECT_FLOAT_EQ(s->minDistance, 1);
  EXPECT_FLOAT_EQ(s->maxDistance, 500);
  EXPECT_FLOAT_EQ(s->lifetime, 1) << "the sound lives as long as its clip";
  EXPECT_EQ(s->transform().position(), (engine::Vector3{3, 0, 4}));
  // Removal takes effect during the next step, not inside PickUpItem(), so the component can still
  // be read up to here.
  w.Step();
  EXPECT_EQ(w.Find("Coins"), nullptr);
}

TEST_F(PickupTest, CashMessageShowsOnePackWhateverTheAmountAndWorksWithoutPartners) {
  auto& coins = pickup<PickupCoins>("BigCoins");
  coins.CoinstoAdd = 500;
  w.Step();
  coins.PickUpItem();
  EXPECT_EQ(collected->text, "Cash Added+1");
  EXPECT_EQ(soundPlayed(), nullptr) << "no clip, no sound";

  // Clears both ways of reaching the mission. The objects themselves live on, so director can
  // still be read afterwards to show that it was left alone.
  game::GameStat::instance = nullptr;
  game::MyNPCWaveManager::instance = nullptr;
  game::Partner<game::MissionOutcome>::release(outcome);
  game::Partner<game::WaveDirector>::release(director);
  auto& more = pickup<PickupCoins>("MoreCoins");
  more.CoinstoAdd = 50;
  w.Step();
  more.PickUpItem();
  // 500 from the first pickup and 50 from the second: the cash is paid even with no mission to
  // report to, while the pack count stays at the 1 from before.
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 550);
  EXPECT_EQ(director->CoinsCollected, 1);
}

// One row of the table: the reserve before, its limit and the amount offered, then the reserve and
// message expected afterwards.
struct AmmoCase {
  int reserve, maximum, add;
  int after;
  const char* message;
};

// Inherits SetUp() from PickupTest, so each row starts with a new world and a new gun.
class AmmoPickupTest : public PickupTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoPickupTest, AddsToTheReserveOfTheWeaponInHandUpToItsMaximum) {
  const AmmoCase c = GetParam();
  gun->ammo = c.reserve;
  gun->maxAmmo = c.maximum;
  auto& ammo = pickup<BulletsAllpickup>("Ammo");
  ammo.ammoToAdd = c.add;
  w.Step();
  ammo.PickUpItem();
  EXPECT_EQ(gun->ammo, c.after);
  EXPECT_EQ(collected->text, c.message);
  EXPECT_EQ(ammo.weapon.get(), gun);
  w.Step();
  EXPECT_EQ(w.Find("Ammo"), nullptr) << "used up even at the maximum";
}

// The message depends on whether the sum goes past the limit, not on whether the reserve ends up
// full: 95 + 5 = 100 fits exactly and reports the amount, while 98 + 5 = 103 is cut to 100 and
// reports the maximum.
INSTANTIATE_TEST_SUITE_P(Reserves, AmmoPickupTest,
                         ::testing::Values(AmmoCase{98, 100, 5, 100, "Max Ammo"},
                                           AmmoCase{95, 100, 5, 100, "Ammo Added+5"},
                                           AmmoCase{100, 100, 1, 100, "Max Ammo"},
                                           AmmoCase{10, 100, 1, 11, "Ammo Added+1"}));

TEST_F(PickupTest, ASecondContactBeforeThePickupIsGoneCreditsNothing) {
  w.prefs().SetInt("Cash", 0);
  gun->ammo = 10;
  gun->maxAmmo = 100;
  auto& coins = pickup<PickupCoins>("Coins");
  coins.CoinstoAdd = 50;
  auto& ammo = pickup<BulletsAllpickup>("Ammo");
  ammo.ammoToAdd = 5;
  w.Step();
  for (int contact = 0; contact < 2; ++contact) {  // two reports in one frame
    coins.PickUpItem();
    ammo.PickUpItem();
  }
  // Only the first contact counts: one payment of 50, one pack, and 10 + 5 = 15 rounds rather than
  // 20. Since removal waits for the next step, the pickup itself has to remember that it was
  // taken.
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 50);
  EXPECT_EQ(director->CoinsCollected, 1);
  EXPECT_EQ(gun->ammo, 15);
  w.Step();
  EXPECT_EQ(w.Find("Coins"), nullptr);
  EXPECT_EQ(w.Find("Ammo"), nullptr);
}

TEST_F(PickupTest, AmmoForAWeaponInHandNotYetCarriedTakesItUpUnlessReloadingOrNonReloading) {
  struct Case {
    bool reloading, nonReloading, carriedAfter;
  };
  // Every round needs a new pickup because the last one is used up, and haveWeapon has to be reset
  // because the first round sets it.
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    auto& ammo = pickup<BulletsAllpickup>("Ammo");
    // Lets the pickup start first. The gun's flags are set after this step, with no frame between
    // them and PickUpItem(), so nothing else can alter them first.
    w.Step();
    gun->haveWeapon = false;
    gun->reloading = c.reloading;
    gun->nonReloading = c.nonReloading;
    ammo.PickUpItem();
    EXPECT_EQ(gun->haveWeapon, c.carriedAfter) << c.reloading << c.nonReloading;
    w.Step();
  }
}

TEST_F(PickupTest, PooledAmmoPickupGoesBackToItsPoolInsteadOfBeingDestroyed) {
  auto& pool = w.CreateGameObject("Pool").AddComponent<fpskit::ObjectPool>();
  // Three entries make index 2, the one given to the pickup, a valid slot.
  pool.pools.resize(3);
  auto& ammo = pickup<BulletsAllpickup>("PooledAmmo");
  ammo.objectPoolIndex = 2;
  w.Step();
  ammo.PickUpItem();
  w.Step();
  ASSERT_EQ(pool.pools[2].idle.size(), 1u);
  ASSERT_TRUE(pool.pools[2].idle[0]);
  // The pool holds the very same object, not a copy, which is why ammo stays usable for the rest
  // of the test.
  EXPECT_EQ(pool.pools[2].idle[0].get(), &ammo.gameObject());
  EXPECT_FALSE(ammo.gameObject().activeSelf());
  EXPECT_EQ(ammo.transform().parent(), &pool.transform());

  // Handed out again after 3 s: collectable again, and it stays its full 5 s from then on.
  w.StepSeconds(3);
  ASSERT_EQ(pool.Spawn(2, {1, 0, 1}, {}), &ammo.gameObject());
  gun->ammo = 10;
  ammo.PickUpItem();
  // ammoToAdd was left at its default of 1, so 10 becomes 11. It also shows that the "already
  // taken" state of the first life was cleared on reuse.
  EXPECT_EQ(gun->ammo, 11);
  w.Step();
  ASSERT_EQ(pool.Spawn(2, {1, 0, 1}, {}), &ammo.gameObject());
  w.StepSeconds(4.8);
  // A wait left over from the first life would have ended about 2 s into this one, since 3 s had
  // already passed; still being active at 4.8 s shows that the count began anew. At 5.1 s it has
  // run out.
  EXPECT_TRUE(ammo.gameObject().activeSelf()) << "the wait of its first life is over";
  w.StepSeconds(0.3);
  EXPECT_FALSE(ammo.gameObject().activeSelf());
}

TEST_F(PickupTest, CollectedPickupsReleaseDecalsAndArrowsStuckInThem) {
  auto& pool = w.CreateGameObject("Pool").AddComponent<fpskit::ObjectPool>();
  for (bool ammoPickup : {false, true}) {
    auto& go = w.CreateGameObject(ammoPickup ? "Ammo" : "Coins");
    auto& decal = w.CreateGameObject("Decal", &go.transform()).AddComponent<fpskit::DecalFader>();
    auto& arrowGo = w.CreateGameObject("Arrow", &go.transform());
    // The test never activates the arrow, so the pickup has to find and free inactive children
    // too.
    arrowGo.SetActive(false);
    auto& rb = arrowGo.AddComponent<engine::Rigidbody>();
    // Kinematic and trigger together stand for the stuck state; release must undo both so that the
    // arrow can fall and collide.
    rb.isKinematic = true;
    auto& box = arrowGo.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    auto& arrow = arrowGo.AddComponent<fpskit::StuckArrow>();
    if (ammoPickup) go.AddComponent<BulletsAllpickup>();
    else go.AddComponent<PickupCoins>().CoinstoAdd = 50;
    w.Step();
    if (ammoPickup) go.GetComponent<BulletsAllpickup>()->PickUpItem();
    else go.GetComponent<PickupCoins>()->PickUpItem();
    w.Step();
    // The step above removes the pickup along with whatever is still its child. Decal and arrow
    // must have been detached by then: the decal goes inactive under the pool, the arrow to the
    // top of the scene.
    EXPECT_EQ(decal.transform().parent(), &pool.transform()) << ammoPickup;
    EXPECT_FALSE(decal.gameObject().activeSelf()) << ammoPickup;
    EXPECT_EQ(arrow.transform().parent(), nullptr) << ammoPickup;
    EXPECT_TRUE(arrow.falling) << ammoPickup;
    EXPECT_EQ(arrowGo.tag, "Usable") << ammoPickup;
    EXPECT_FALSE(rb.isKinematic) << ammoPickup;
    EXPECT_FALSE(box.isTrigger) << ammoPickup;
  }
}

TEST_F(PickupTest, UncollectedPickupsDeactivateFiveSecondsAfterStart) {
  auto& coins = pickup<PickupCoins>("Coins");
  coins.CoinstoAdd = 50;
  auto& ammo = pickup<BulletsAllpickup>("Ammo");
  w.StepSeconds(4.9);
  // Both are switched off rather than destroyed when time runs out, so these references stay valid
  // for the checks after 5.1 s.
  EXPECT_TRUE(coins.gameObject().activeSelf());
  EXPECT_TRUE(ammo.gameObject().activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(coins.gameObject().activeSelf());
  EXPECT_FALSE(ammo.gameObject().activeSelf());
}

}  // namespace
