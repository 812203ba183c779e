// The player controller: medical kits, the grant-signal reload, weapon switching and the
// loadout, contacts with pickups, flags, doors and the final destination, the nearest enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "actors/CustomCharacterController.h"
#include "actors/LookAtEnemy.h"
#include "actors/PickupCoins.h"
#include "hud/GamePlayWeaponSelection.h"
#include "mission/GameStat.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "kit/fpskit/HealthPickup.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/Weapon.h"
#include "kit/fpskit/WeaponPickup.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/MinimapItem.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "roles/Partner.h"
#include "progress/GameConfiguration.h"
#include "progress/MissionRequest.h"
#include "roles/RoleDoubles.h"
#include "services/RXSoundManager.h"

using game::CustomCharacterController;
using game::GameConfiguration;
using game::GameStat;

namespace {

// The player (kit player, weapons 1, 5, 8, 9 and 17, the controller) and the outcome component
// holding the zoom image and the weapon panel. The outcome component stays asleep: only the
// operations the controller calls on it run.
class ControllerTest : public ::testing::Test {
 protected:
  // Numbers of the weapons the test player has; weaponOrder is indexed by number, so the other
  // slots stay empty.
  static constexpr int kGuns[] = {1, 5, 8, 9, 17};

  void SetUp() override {
    auto& holder = w.CreateGameObject("GameStat");
    // Switched off before the component is added, so GameStat does not wake; setting instance and
    // claiming the role below do by hand what the tests need.
    holder.SetActive(false);
    outcome = &holder.AddComponent<GameStat>();
    GameStat::instance = outcome;  // asleep, it stands for the woken instance
    game::Partner<game::MissionOutcome>::claim(outcome, outcome);
    zoom = &w.CreateGameObject("ZoomImage");
    panel = &w.CreateGameObject("WeaponSelectionPanel");
    outcome->zoomImage = zoom;
    outcome->weaponSelectionPanel = panel;
  }

  void build(bool armAtStart = true) {
    // Stored values must be in place before build(), since the request below is read from the
    // store here.
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("Player");
    player = &go.AddComponent<fpskit::Player>();
    // Far below the maximum, so a heal shows as an exact number instead of stopping at 300.
    player->hitPoints = 50;
    player->maximumHitPoints = 300;
    bar = &w.CreateGameObject("HealthBar").AddComponent<engine::ui::Image>();
    player->healthBar = bar;
    hud = &w.CreateGameObject("HudRect");
    hud->SetActive(false);
    player->hudRect = hud;
    auto& wo = w.CreateGameObject("WeaponObject", &go.transform());
    weapons = &wo.AddComponent<fpskit::Weapons>();
    weapons->switchTime = 0.1f;
    // Eighteen slots, 0 to 17, because the highest weapon number is also an index.
    weapons->weaponOrder.resize(18);
    for (int n : kGuns) {
      auto& g = w.CreateGameObject("Gun" + std::to_string(n), &wo.transform()).AddComponent<fpskit::Weapon>();
      g.weaponNumber = n;
      weapons->weaponOrder[std::size_t(n)] = &g;
    }
    weapons->currentWeapon = 1;
    text = &w.CreateGameObject("MedicKitText").AddComponent<engine::ui::Text>();
    talents = &go.AddComponent<game::PlayerTalents>();
    c = &go.AddComponent<CustomCharacterController>();
    c->request = game::MissionRequest::fromStore("ControllerTest");  // the store as the menu left it
    c->player = player;
    c->weapons = weapons;
    c->medicKitText = text;
    c->armAtStart = armAtStart;
  }
  // Must come before build() to count for the starting loadout; 1 is the stored value for owned.
  void own(int number) { w.prefs().SetInt(GameConfiguration::WeaponKey(number), 1); }
  bool carried(int number) const { return weapons->weapon(number)->haveWeapon; }
  // Lets the weapon-selection routine finish.
  void settle() { w.StepSeconds(0.3); }

  // The world owns the objects the pointers below refer to; SetUp fills outcome, zoom and panel,
  // and the rest stay null until build().
  engine::World w;
  GameStat* outcome = nullptr;
  engine::GameObject* zoom = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* hud = nullptr;
  fpskit::Player* player = nullptr;
  fpskit::Weapons* weapons = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::ui::Text* text = nullptr;
  game::PlayerTalents* talents = nullptr;
  CustomCharacterController* c = nullptr;
};

// --- medical kits ---

TEST_F(ControllerTest, MedicalKitHealsFillsTheBarAndCountsDown) {
  w.prefs().SetInt("TotalMedicKits", 2);
  build();
  w.Step();
  EXPECT_EQ(text->text, "2");
  c->RefillPlayerHealth();
  // 50 becomes 250, short of the maximum of 300, so a kit is not a full heal.
  EXPECT_FLOAT_EQ(player->hitPoints, 250);
  // 250 of 300 would fill about 0.83, so a full bar shows that the kit sets the bar itself.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_EQ(c->totalMedicKitsAvailable, 1);
  // The count lives in three places, the field, the store and the label, and they must agree.
  EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", -1), 1);
  EXPECT_EQ(text->text, "1");
  w.Step();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "the kit's bar keeps the full fill until health changes";
}

TEST_F(ControllerTest, LastMedicalKitLeavesZeroAndFurtherPressesOnlyLog) {
  w.prefs().SetInt("TotalMedicKits", 1);
  build();
  auto& button = w.CreateGameObject("MedicKitButton").AddComponent<engine::ui::Button>();
  c->medicKitBtn = &button;
  w.Step();
  EXPECT_TRUE(button.interactable);
  c->RefillPlayerHealth();
  EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", -1), 0);
  EXPECT_EQ(text->text, "0");
  EXPECT_FALSE(button.interactable) << "with no kit left the button says so by not being pressable";
  // A grant during the mission must make the button usable again on the next frame.
  GameConfiguration::setMediKit(1);
  w.Step();
  EXPECT_TRUE(button.interactable);
  c->RefillPlayerHealth();
  // The kit is used up, so a low value here would expose any healing by the two presses that
  // follow.
  player->hitPoints = 40;
  c->RefillPlayerHealth();
  c->RefillPlayerHealth();
  EXPECT_FLOAT_EQ(player->hitPoints, 40);
  EXPECT_EQ(c->totalMedicKitsAvailable, 0);
  EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", -1), 0);
  int lines = 0;
  for (auto& l : w.log().lines()) lines += l.text == "Medic Button Clicked";
  // Four presses in this test, two with a kit and two without, and each one logs.
  EXPECT_EQ(lines, 4);
}

TEST_F(ControllerTest, MedicalKitOnADeadPlayerIsKept) {
  w.prefs().SetInt("TotalMedicKits", 2);
  build();
  w.Step();
  // 500 is far above the player's 50 points; the assertion stops the test if the player survived,
  // as the rest would prove nothing.
  player->ApplyDamage(500, {});
  ASSERT_TRUE(player->dead);
  // Taken after death, so the comparison shows that the press leaves the bar alone.
  const float barBefore = bar->fillAmount();
  c->RefillPlayerHealth();
  EXPECT_EQ(c->totalMedicKitsAvailable, 2);
  EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", -1), 2);
  EXPECT_EQ(text->text, "2");
  EXPECT_FLOAT_EQ(bar->fillAmount(), barBefore) << "the bar of a dead player stays empty";
  EXPECT_TRUE(w.log().contains("Medic Button Clicked"));
}

// --- the refresh after a grant ---

// Another stock display that registers with the grant signal but has not reloaded yet.
class SlowConsumer : public engine::Component {
 public:
  // Registering without reporting back keeps the signal raised until a test calls reload().
  void OnEnable() override { GameConfiguration::grantSignal->registerConsumer(*this); }
  void reload() { GameConfiguration::grantSignal->reloaded(*this); }
};

TEST_F(ControllerTest, MedicalKitGrantShowsTheNewStockNextFrameOnce) {
  w.prefs().SetInt("TotalMedicKits", 1);
  build();
  auto& other = w.CreateGameObject("GrenadeText").AddComponent<SlowConsumer>();
  w.Step();
  GameConfiguration::setMediKit(3);
  // The grant adds to the stock, 1 + 3 = 4, but the label waits for the controller's next frame.
  EXPECT_EQ(text->text, "1");
  w.Step();
  EXPECT_EQ(text->text, "4");
  EXPECT_EQ(c->totalMedicKitsAvailable, 4);
  EXPECT_TRUE(GameConfiguration::isGrenadeMediBuy.get()) << "the other display has not reloaded yet";
  other.reload();
  EXPECT_FALSE(GameConfiguration::isGrenadeMediBuy.get());
  w.StepFrames(3);
  int lines = 0;
  for (auto& l : w.log().lines()) lines += l.text == "Medi Kit Purchased";
  EXPECT_EQ(lines, 1);
}

TEST_F(ControllerTest, GrantBeforeTheMissionIsReloadedByTheFirstController) {
  // No controller exists yet; the signal has to outlast the gap until build() makes one.
  GameConfiguration::setMediKit(2);
  build();
  w.StepFrames(2);
  EXPECT_EQ(text->text, "2");
  EXPECT_FALSE(GameConfiguration::isGrenadeMediBuy.get());
}

TEST_F(ControllerTest, GrantWhileThePlayerIsAwayIsShownAndKeptWhenItComesBack) {
  w.prefs().SetInt("TotalMedicKits", 1);
  build();
  auto& other = w.CreateGameObject("GrenadeText").AddComponent<SlowConsumer>();
  w.Step();
  // Inactive, the controller misses the signal, so it has to read the stock again when it returns.
  c->gameObject().SetActive(false);
  GameConfiguration::setMediKit(3);
  other.reload();  // the only consumer present takes the signal away
  ASSERT_FALSE(GameConfiguration::isGrenadeMediBuy.get());
  c->gameObject().SetActive(true);
  w.Step();
  EXPECT_EQ(text->text, "4");
  c->RefillPlayerHealth();
  // 1 + 3 - 1 = 3; a controller still holding its old count of 1 would have stored 0 here.
  EXPECT_EQ(w.prefs().GetInt("TotalMedicKits", -1), 3) << "the granted kits are not lost";
}

// --- weapon switching ---

TEST_F(ControllerTest, SwitchToAnOwnedWeaponRaisesItAndClosesThePanel) {
  own(5);
  build();
  settle();
  // Turned on first so that the switch has a zoom to close.
  zoom->SetActive(true);
  c->SwitchUnlockedWeapons(5);
  EXPECT_FALSE(zoom->activeSelf());
  EXPECT_FALSE(panel->activeSelf()) << "the open panel was toggled shut";
  EXPECT_TRUE(hud->activeSelf());
  // The chosen number changes at once, while the kit's currentWeapon is checked after its switch
  // routine has had time to run.
  EXPECT_EQ(c->CrntGun, 5);
  settle();
  EXPECT_EQ(weapons->currentWeapon, 5);
  EXPECT_TRUE(weapons->weapon(5)->gameObject().activeSelf());
}

TEST_F(ControllerTest, SwitchToALockedWeaponAsksTheKitButKeepsPanelAndCurrentGun) {
  build();
  settle();
  int before = c->CrntGun;
  // 9 exists but is not owned, 0 is an empty slot, 18 is one past the last slot and -1 is below
  // the first.
  for (int n : {9, 0, 18, -1}) {
    c->SwitchUnlockedWeapons(n);
    EXPECT_TRUE(panel->activeSelf()) << n;
    EXPECT_EQ(c->CrntGun, before) << n;
    EXPECT_TRUE(hud->activeSelf()) << n;
  }
  settle();
  EXPECT_EQ(weapons->currentWeapon, 1) << "the kit ignores weapons the player does not carry";
}

TEST_F(ControllerTest, BazookaTurnsAutoFireOff) {
  own(17);
  build();
  settle();
  ASSERT_TRUE(player->autoFire);
  c->SwitchUnlockedWeapons(17);
  EXPECT_FALSE(player->autoFire);
  EXPECT_FALSE(talents->TurnAutoFire);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w.prefs().GetInt("AutoFire", 1), 1) << "the stored preference is untouched";
}

// --- loadout at mission start ---

struct LoadoutCase {
  // Printed in failures and, cleaned up, used as the name of the generated test.
  const char* name;
  std::vector<int> owned;
  int selectedGun;
  // 1 lends the selected weapon for this mission even if it is not owned.
  int tryWeapon;
  std::vector<int> carried;  // of 1, 5, 8, 9, 17
  // Has to be one of kGuns, because the test looks this weapon up and uses it without a null
  // check.
  int inHand;
};

class LoadoutTest : public ControllerTest, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(LoadoutTest, CarriesOwnedWeaponsAndRaisesTheSelectedOne) {
  const LoadoutCase& lc = GetParam();
  for (int n : lc.owned) own(n);
  w.prefs().SetInt("Selected_Gun", lc.selectedGun);
  w.prefs().SetInt("TryWeapon", lc.tryWeapon);
  build();
  settle();
  for (int n : kGuns) {
    bool want = std::find(lc.carried.begin(), lc.carried.end(), n) != lc.carried.end();
    EXPECT_EQ(carried(n), want) << lc.name << ": weapon " << n;
  }
  EXPECT_EQ(weapons->currentWeapon, lc.inHand) << lc.name;
  EXPECT_TRUE(weapons->weapon(lc.inHand)->gameObject().activeSelf()) << lc.name;
  // CrntGun keeps the stored selection even when another weapon is raised: 9 against 1 in the
  // "trial over" case.
  EXPECT_EQ(c->CrntGun, lc.selectedGun) << lc.name;
}

// The two trial cases differ only in TryWeapon: with 1, weapon 9 is carried and raised; with 0 the
// player has 1 and 5 and falls back to 1. A fresh store still gives weapon 1.
INSTANTIATE_TEST_SUITE_P(
    Stores, LoadoutTest,
    ::testing::Values(LoadoutCase{"owned", {1, 5, 17}, 17, 0, {1, 5, 17}, 17},
                      LoadoutCase{"trial weapon", {1, 5}, 9, 1, {1, 5, 9}, 9},
                      LoadoutCase{"trial over", {1, 5}, 9, 0, {1, 5}, 1},
                      LoadoutCase{"fresh store", {}, 0, 0, {1}, 1},
                      LoadoutCase{"owned value 2 is not owned", {}, 5, 0, {1}, 1}),
    [](const auto& caseInfo) {
      // GoogleTest allows only letters, digits and underscores in these names, so "trial weapon"
      // becomes trial_weapon.
      std::string n = caseInfo.param.name;
      for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(ControllerTest, PickupWeaponIsCarriedOnlyOnceTakenAndSelectedFallsBackWithAWarning) {
  // 2 instead of the 1 that own() writes, so weapon 8 counts as not carried at the start.
  w.prefs().SetInt("M64C", 2);
  w.prefs().SetInt("Selected_Gun", 8);
  build();
  settle();
  EXPECT_FALSE(carried(8));
  EXPECT_EQ(weapons->currentWeapon, 1);
  EXPECT_TRUE(w.log().contains("\"Selected_Gun\" 8 is not carried"));
  auto& pickup = w.CreateGameObject("M64CPickup").AddComponent<fpskit::WeaponPickup>();
  pickup.weaponNumber = 8;
  ASSERT_TRUE(pickup.PickUpItem(weapons));
  EXPECT_TRUE(carried(8));
}

TEST_F(ControllerTest, SceneMayArmThePlayerItself) {
  build(false);
  settle();
  // Nothing is owned in the store here; with armAtStart off the controller leaves the weapons as
  // they were built.
  for (int n : kGuns) EXPECT_TRUE(carried(n)) << n;
}

// --- purchases in the mission ---

TEST_F(ControllerTest, WeaponBoughtInTheMissionUnlocksItsButtonAndCanBeRaised) {
  build();
  std::vector<engine::ui::Button*> buttons;
  {
    engine::World::BuildScope scope(w);
    auto& sel = w.CreateGameObject("WeaponButtons").AddComponent<game::GamePlayWeaponSelection>();
    for (int n = 1; n <= 17; ++n) {
      auto& b = w.CreateGameObject("Btn" + std::to_string(n));
      buttons.push_back(&b.AddComponent<engine::ui::Button>());
      buttons.back()->interactable = false;
      // The order of the children matters: the check below takes child 1 to be the lock.
      w.CreateGameObject("Icon", &b.transform());
      w.CreateGameObject("Locked", &b.transform());
      sel.weaponsBtns.push_back(&b);
    }
  }
  settle();
  // Weapon n has its button at index n - 1, so weapon 9 is buttons[8].
  EXPECT_FALSE(buttons[8]->interactable);
  c->WeaponInappPurchaseSuccess(9);
  EXPECT_EQ(w.prefs().GetInt("PDR", 0), 1);
  EXPECT_TRUE(buttons[8]->interactable);
  EXPECT_FALSE(buttons[8]->transform().GetChild(1)->gameObject().activeSelf());
  EXPECT_TRUE(carried(9));
  c->SwitchUnlockedWeapons(9);
  settle();
  EXPECT_EQ(weapons->currentWeapon, 9);
}

// --- contacts ---

engine::Collider& trigger(engine::World& w, const char* name, const char* tag) {
  // Tests can hand this collider straight to OnTriggerEnter or OnTriggerStay; the tag tells the
  // controller what it touched.
  auto& go = w.CreateGameObject(name);
  go.tag = tag;
  auto& box = go.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  return box;
}

// The sound manager with the clips the controller asks for.
void soundManager(engine::World& w) {
  auto& go = w.CreateGameObject("SoundManager");
  go.AddComponent<engine::AudioSource>().playOnAwake = false;
  go.AddComponent<engine::AudioSource>().playOnAwake = false;
  auto& sm = go.AddComponent<game::RXSoundManager>();
  sm._Clip_Btnclick = {"btn_click", 0.2f};
  // These names must match what the controller asks for, as the tests look them up in the
  // recorder.
  sm.audioClips = {{"pickup_health", 1}, {"terminal_hacked", 1}};
}

TEST_F(ControllerTest, PickupsAreCollectedByTagWithTheirSounds) {
  build();
  soundManager(w);
  w.Step();
  auto& health = trigger(w, "HealthPack", "pickuphealthkit");
  health.gameObject().AddComponent<fpskit::HealthPickup>().healAmount = 25;
  auto& coins = trigger(w, "Coins", "pickupcoins");
  coins.gameObject().AddComponent<game::PickupCoins>().CoinstoAdd = 50;
  // Carries the same component as the coins but no matching tag; the cash staying at 50 shows that
  // the tag decides.
  auto& untagged = trigger(w, "Coins2", "Untagged");
  untagged.gameObject().AddComponent<game::PickupCoins>();
  auto& rec = engine::AudioRecorder::of(w);
  c->OnTriggerEnter(health);
  EXPECT_TRUE(rec.wasPlayed("pickup_health"));
  c->OnTriggerEnter(coins);
  EXPECT_TRUE(rec.wasPlayed("terminal_hacked"));
  c->OnTriggerEnter(untagged);
  EXPECT_FLOAT_EQ(player->hitPoints, 75);
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 50);
  c->SwitchUnlockedWeapons(1);
  EXPECT_TRUE(rec.wasPlayed("btn_click"));
}

TEST_F(ControllerTest, WalkingIntoACashPickupCollectsItThroughPhysics) {
  build();
  {
    engine::World::BuildScope scope(w);
    auto& rb = c->gameObject().AddComponent<engine::Rigidbody>();
    // Neither gravity nor forces move the player, so contact happens only when the test sets the
    // position.
    rb.isKinematic = true;
    rb.useGravity = false;
    c->gameObject().AddComponent<engine::SphereCollider>().radius = 0.5f;
    auto& coins = trigger(w, "Coins", "pickupcoins");
    // The 0.5 sphere at the origin ends 2.5 short of this centre; moved to 2.8 it is 0.2 away and
    // overlaps.
    coins.transform().SetPosition({0, 0, 3});
    coins.gameObject().AddComponent<game::PickupCoins>().CoinstoAdd = 50;
  }
  w.StepFrames(3);
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 0);
  c->transform().SetPosition({0, 0, 2.8f});
  w.StepFrames(3);
  EXPECT_EQ(w.prefs().GetInt("Cash", 0), 50);
  EXPECT_EQ(w.Find("Coins"), nullptr);
}

TEST_F(ControllerTest, FinalDestinationCompletesTheLevelOnceAndIsUntagged) {
  build();
  w.Step();
  auto& level = testing_roles::claimRole<game::LevelOutcome, testing_roles::LevelOutcomeDouble>(w, "GameController");
  auto& goal = trigger(w, "Goal", "FinalDestination");
  c->OnTriggerEnter(goal);
  // The first contact took the tag away, so the second no longer counts as the goal.
  c->OnTriggerEnter(goal);
  EXPECT_EQ(level.completed, 1);
  EXPECT_EQ(goal.gameObject().tag, "Untagged");
}

TEST_F(ControllerTest, FinalDestinationWithoutTheLevelListControllerOnlyLosesItsTag) {
  build();
  w.Step();
  auto& goal = trigger(w, "Goal", "FinalDestination");
  // No level role is claimed in this test, so the contact must cope with having nobody to tell.
  c->OnTriggerEnter(goal);
  EXPECT_EQ(goal.gameObject().tag, "Untagged");
  EXPECT_TRUE(goal.gameObject().activeSelf());
}

struct FlagCase {
  const char* mode;
  bool outcomePresent;
  int captured;
  bool removed;
};

class FlagTest : public ControllerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, StandingInAFlagCapturesItOnce) {
  const FlagCase fc = GetParam();
  w.prefs().SetString("InfiniteMode", fc.mode);
  build();
  auto& sound = w.CreateGameObject("FlagSound").AddComponent<engine::AudioSource>();
  sound.clip = {"flag_captured", 2};
  sound.playOnAwake = false;
  c->flagCapturedSound = &sound;
  w.Step();
  if (!fc.outcomePresent) {
    // Both ways of reaching the outcome component are removed, the static instance and the claimed
    // role.
    GameStat::instance = nullptr;
    game::Partner<game::MissionOutcome>::release(outcome);
  }
  auto& flag = trigger(w, "Flag", "Flag");
  auto& item = flag.gameObject().AddComponent<kits::MinimapItem>();
  c->OnTriggerStay(flag);
  c->OnTriggerStay(flag);  // already gone from the level; a second report is not a second flag
  EXPECT_EQ(c->flagCapturedNumbers, fc.captured);
  // The sound, the object and both map marks change together or not at all.
  EXPECT_EQ(sound.isPlaying(), fc.removed);
  EXPECT_EQ(flag.gameObject().activeSelf(), !fc.removed);
  EXPECT_EQ(item.visible, !fc.removed);
  EXPECT_EQ(item.circleVisible, !fc.removed);
}

// Mode "No" removes the flag without counting it, "Yes" counts 1, and "Yes" without the outcome
// component leaves the flag untouched.
INSTANTIATE_TEST_SUITE_P(Modes, FlagTest,
                         ::testing::Values(FlagCase{"No", true, 0, true}, FlagCase{"Yes", true, 1, true},
                                           FlagCase{"Yes", false, 0, false}));

TEST_F(ControllerTest, DoorOpensOnceOnCollision) {
  build();
  w.Step();
  auto& door = w.CreateGameObject("Door");
  door.tag = "Door";
  auto& anim = door.AddComponent<engine::Animator>();
  // The controller opens a door by enabling its animator, so both animators in this test start
  // disabled.
  anim.SetEnabled(false);
  engine::Collision hit;
  hit.gameObject = &door;
  c->OnCollisionEnter(hit);
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(door.tag, "Untagged");
  // Same animator but no Door tag, so the contact must leave it alone.
  auto& wall = w.CreateGameObject("Wall");
  auto& wallAnim = wall.AddComponent<engine::Animator>();
  wallAnim.SetEnabled(false);
  hit.gameObject = &wall;
  c->OnCollisionEnter(hit);
  EXPECT_FALSE(wallAnim.enabled());
}

// --- nearest enemy ---

TEST_F(ControllerTest, ClosestEnemyGoesToEveryTurnerEarlierWinsTiesAndNoneInRangeKeepsTheLast) {
  build();
  auto& t1 = w.CreateGameObject("Turner1").AddComponent<game::LookAtEnemy>();
  auto& t2 = w.CreateGameObject("Turner2").AddComponent<game::LookAtEnemy>();
  c->lookAtEnemies = {&t1, &t2};
  w.Step();

  c->ClosestEnemy();
  EXPECT_FALSE(t1.enemy) << "empty list: the previous (none) is handed on";

  auto enemyAt = [&](const char* name, float z) {
    auto& e = w.CreateGameObject(name);
    e.transform().SetPosition({0, 0, z});
    return &e;
  };
  engine::GameObject* far = enemyAt("Far", 10);
  engine::GameObject* near1 = enemyAt("Near1", -3);
  engine::GameObject* near2 = enemyAt("Near2", 3);
  // Far comes first so that taking the first entry fails; near1 and near2 are both 3 away, and
  // near1 wins by its place in the list.
  c->enemiesList = {far, near1, near2};
  c->ClosestEnemy();
  EXPECT_EQ(c->closestEnemy.get(), near1);
  EXPECT_EQ(t1.enemy.get(), near1);
  EXPECT_EQ(t2.enemy.get(), near1);

  // At 1500 nothing is in range, so the earlier result stays.
  c->enemiesList = {enemyAt("OutOfRange", 1500)};
  c->ClosestEnemy();
  EXPECT_EQ(c->closestEnemy.get(), near1);
}

TEST_F(ControllerTest, SecondControllerRemovesItself) {
  build();
  w.Step();
  auto& dup = w.CreateGameObject("Player2");
  dup.AddComponent<CustomCharacterController>().armAtStart = false;
  // The second controller's whole object goes, while instance still points to the first.
  w.StepFrames(2);
  EXPECT_EQ(CustomCharacterController::instance.get().get(), c);
  EXPECT_EQ(w.Find("Player2"), nullptr);
}

}  // namespace
