#include "scenes/HudBuilder.h"

#include <tuple>

#include "actors/CustomCharacterController.h"
#include "actors/ObjectPoolerSimple.h"
#include "actors/RocketLauncher.h"
#include "actors/ScriptToClose.h"
#include "hud/FPSDisplay.h"
#include "hud/GamePlayWeaponSelection.h"
#include "hud/GunSelectionGameplay.h"
#include "hud/ShowScore.h"
#include "hud/fps3.h"
#include "hud/showFPS1.h"
#include "mission/CutSceneScript.h"
#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/PlayerTalents.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/WeaponTable.h"
#include "kit/fpskit/Weapons.h"
#include "kit/kits/TouchControls.h"
#include "kit/kits/TouchHoldButton.h"
#include "kit/kits/TouchLookPad.h"
#include "kit/kits/TouchMovePad.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/CompanionPortrait.h"
#include "scenes/HitFeedback.h"
#include "scenes/MiniMapView.h"
#include "platform/engine/ui/ModelView.h"
#include "scenes/PreviewModels.h"
#include "store/ProductCatalogue.h"
#include "store/RXIAPButton.h"
#include "store/cashBundlesManager.h"
#include "scenes/MenuSelectionPanels.h"
#include "scenes/SelectionData.h"
#include "scenes/TouchButtonRelay.h"
#include "platform/engine/ParticleSystem.h"
#include "scenes/UiFactory.h"

namespace scenes {
namespace {

using UF = UiFactory;

// The catalogue's product that grants weapon `number`, or null.
const std::string* weaponProduct(int number) {
  for (const auto& product : game::ProductCatalogue::current.get().products)
    if (product.grant == game::ProductCatalogue::Grant::Weapon && product.weapon == number) return &product.id;
  return nullptr;
}

// The touch controls the kit and the game read by name.
constexpr const char* kControls[] = {"Fire", "LeftFire", "Throw Grenade", "MediKit", "Reload", "Zoom", "Jump", "Crouch"};

}  // namespace

// Leaves hudCanvas and hudRect in the parts. The GamePlayUI panel is not stored: build() finds it
// again as the parent of hudRect, so the rectangle must stay its direct child.
void HudBuilder::begin(engine::World& w, ChapterScene::Parts& p) {
  engine::GameObject& canvas = UF::canvas(w, "HUD");
  p.hudCanvas = &canvas;
  engine::GameObject& ui = UF::panel(w, canvas, "GamePlayUI", {640, 360, 1280, 720}, false, false);
  engine::GameObject& rect = UF::panel(w, ui, "PlayerHud", {640, 360, 64, 64}, false);
  const char* hair[] = {"CrosshairTop", "CrosshairLeft", "CrosshairRight"};
  // Creation order matters: build() later takes child 0 of this rectangle as the crosshair image,
  // which is CrosshairTop. The marks stand at x = 20, 32 and 44.
  for (int i = 0; i < 3; ++i) {
    auto& img = UF::image(w, rect, hair[i], {32.0f + float(i - 1) * 12, 32, 4, 12}, "crosshair");
    img.color = {0, 1, 0, 1};
  }
  p.hudRect = &rect;
}

void HudBuilder::dressPortrait(engine::World& w, ChapterScene::Parts& p, const ChapterLook& look) {
  engine::ui::Image* image = p.director->companionImage.get();
  if (!image) return;
  engine::GameObject& busts = w.CreateGameObject("CompanionBusts");
  auto& portrait = image->gameObject().AddComponent<CompanionPortrait>();
  portrait.image = image;
  const auto& team = p.data->teamMembers;
  for (std::size_t i = 0; i < team.size(); ++i) {
    engine::GameObject& bust = PreviewModels::bust(w, busts, team[i].name, look, int(i));
    bust.SetActive(false);
    portrait.sprites.push_back(team[i].portrait);
    portrait.busts.emplace_back(&bust);
  }
  // A three-quarter view, still: a face that turned would pull the eye from the fight.
  auto& view = PreviewModels::view(w, image->gameObject(), busts, 205, 4, 0);
  view.fill = 1.05f;
}

void HudBuilder::build(engine::World& w, ChapterScene::Parts& p) {
  engine::GameObject& canvas = *p.hudCanvas;
  engine::GameObject& gameUi = p.hudRect->transform().parent()->gameObject();
  auto& director = *p.director;
  auto& counter = *p.counter;
  auto& outcome = *p.outcome;
  auto& controller = *p.rig.controller;
  auto& talents = *p.rig.talents;

  // --- counters, each with its word (where they sit: data/ui/hud.json) ---
  director.gameplayTimeText = &UF::text(w, gameUi, "Clock", {640, 690, 160, 40}, "08:40", 30);
  counter.RemainingText = &UF::text(w, gameUi, "Remaining", {1180, 690, 180, 40}, "0 / 0");
  UF::text(w, gameUi, "ClockLabel", {640, 650, 160, 20}, "TIME", 14).alignment = engine::ui::TextAnchor::MiddleCenter;
  UF::text(w, gameUi, "RemainingLabel", {1180, 650, 180, 20}, "ENEMIES", 14).alignment = engine::ui::TextAnchor::MiddleCenter;
  // The grenade and medical-kit controls with their stocks.
  engine::GameObject& kitPanel = UF::panel(w, gameUi, "GrenadeMedicKitPanel", {1180, 420, 180, 200}, false);
  outcome.gernadeMedicKitPanel = &kitPanel;
  auto& grenadeBtn = UF::button(w, kitPanel, "GrenadeButton", {90, 150, 90, 90}, "GRENADE");
  grenadeBtn.gameObject().AddComponent<kits::TouchHoldButton>().buttonName = "Throw Grenade";
  auto& medic = UF::button(w, kitPanel, "MedicKitButton", {90, 50, 90, 90}, "MEDIKIT",
                           UF::call(&controller, &game::CustomCharacterController::RefillPlayerHealth));
  counter.gernadeLeftText = &UF::text(w, kitPanel, "Grenades", {150, 180, 50, 26}, "0", 20);
  controller.medicKitText = &UF::text(w, kitPanel, "MedicKits", {150, 80, 50, 26}, "0", 20);
  controller.medicKitBtn = &medic;
  counter.medicKitButtonImage = medic.targetGraphic;
  counter.medicKitAnimator = &medic.gameObject().AddComponent<engine::Animator>();
  counter.medicKitAnimator->SetEnabled(false);
  counter.player = p.rig.player;

  // --- the player's health: the kit keeps its fill at the hit points, a medical kit fills it ---
  auto& health = UF::image(w, gameUi, "PlayerHealthBar", {200, 690, 300, 20}, "bar");
  health.color = {0.2f, 0.85f, 0.25f, 1};
  health.type = engine::ui::Image::Type::Filled;
  p.rig.player->healthBar = &health;

  // --- companion ---
  const auto& team = p.data->teamMembers;
  auto& portrait = UF::image(w, gameUi, "Companion", {80, 620, 96, 96}, team[0].portrait);
  director.companionImage = &portrait;
  auto& bar = UF::image(w, portrait.gameObject(), "HealthBar", {48, -8, 96, 10}, "bar");
  bar.type = engine::ui::Image::Type::Filled;
  director.companionHealthBar = &bar;
  outcome.crossImage = &UF::image(w, portrait.gameObject(), "Cross", {48, 48, 96, 96}, "cross", false);

  // --- images the kit and the player controller show ---
  outcome.headShotImage = &UF::image(w, gameUi, "HeadShot", {640, 520, 300, 80}, "headshot", false).gameObject();
  outcome.zoomImage = &UF::image(w, gameUi, "Zoom", {640, 360, 1280, 720}, "scope", false).gameObject();
  // The minimap: framed, the player's arrow in the middle, a pool of markers the view moves.
  engine::GameObject& miniMap = UF::panel(w, gameUi, "MiniMap", {110, 110, 200, 200});
  outcome.miniMapCanvas = &miniMap;
  UF::image(w, miniMap, "Frame", {100, 100, 200, 200}, "frame").color = {0.75f, 0.85f, 1, 0.7f};
  UF::image(w, miniMap, "Player", {100, 100, 22, 22}, "map_player");
  std::vector<engine::Ref<engine::ui::Image>> markers;
  engine::GameObject& pool = UF::panel(w, miniMap, "Markers", {100, 100, 200, 200}, false);
  for (int i = 0; i < 24; ++i) {
    auto& dot = UF::image(w, pool, "Marker" + std::to_string(i), {100, 100, 8, 8}, "move_knob", false);
    auto* rt = dot.GetComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    dot.raycastTarget = false;
    markers.emplace_back(&dot);
  }
  if (w.app().drawing) {
    auto& view = miniMap.AddComponent<MiniMapView>();
    view.player = &p.rig.root->transform();
    view.registry = p.registry;
    view.flags = p.arena.flags;
    view.markers = markers;
  }
  outcome.playerCanvas = &gameUi;
  outcome.playerCrossHairImage = &p.hudRect->transform().GetChild(0)->gameObject();

  // --- fire, auto-fire, pause, weapons; the controls a thumb holds ---
  auto& fire = UF::button(w, gameUi, "FireButton", {1150, 160, 140, 140}, "FIRE");
  auto& leftFire = UF::button(w, gameUi, "LeftFireButton", {130, 300, 120, 120}, "FIRE");
  fire.gameObject().AddComponent<kits::TouchHoldButton>().buttonName = "Fire";
  leftFire.gameObject().AddComponent<kits::TouchHoldButton>().buttonName = "LeftFire";
  for (auto [name, label, input] : {std::tuple{"JumpButton", "JUMP", "Jump"}, std::tuple{"CrouchButton", "CROUCH", "Crouch"},
                                    std::tuple{"ReloadButton", "RELOAD", "Reload"}, std::tuple{"ZoomButton", "ZOOM", "Zoom"}}) {
    auto& b = UF::button(w, gameUi, name, {1000, 100, 90, 90}, label);
    b.gameObject().AddComponent<kits::TouchHoldButton>().buttonName = input;
  }
  // The move pad under the left thumb, the look area under the right one.
  auto& pad = UF::image(w, gameUi, "MovePad", {150, 150, 220, 220}, "move_pad");
  pad.raycastTarget = false;
  pad.color = {1, 1, 1, 0.35f};
  auto& movePad = pad.gameObject().AddComponent<kits::TouchMovePad>();
  auto& knob = UF::image(w, pad.gameObject(), "Knob", {110, 110, 90, 90}, "move_knob");
  knob.color = {1, 1, 1, 0.6f};
  movePad.knob = knob.GetComponent<engine::ui::RectTransform>();
  engine::GameObject& lookArea = UF::panel(w, gameUi, "LookArea", {960, 360, 640, 720}, false);
  auto& lookPad = lookArea.AddComponent<kits::TouchLookPad>();
  lookPad.zone = lookArea.GetComponent<engine::ui::RectTransform>();
  lookPad.smoothing = 0.3f;
  outcome.fireBtns = {&fire.gameObject(), &leftFire.gameObject()};
  p.cutScene->FireButton = &fire.gameObject();
  fire.gameObject().transform().localScale = {0, 0, 0};  // grows to 1 when gameplay starts
  engine::GameObject& dummyFire = UF::panel(w, gameUi, "DummyFireButton", {1150, 160, 140, 140}, true, false);
  auto& frame = UF::image(w, gameUi, "AutoFireFrame", {1000, 300, 90, 90}, "frame");
  talents.autoFireBtnParent = &frame;
  auto& autoFire = UF::button(w, frame.gameObject(), "AutoFireButton", {45, 45, 80, 80}, "AUTO",
                              UF::call(&talents, &game::PlayerTalents::ToggleAutoFire));
  talents.AutoFireBtn = autoFire.targetGraphic;
  talents.Onbtn.name = "autofire_on";
  talents.OffBtn.name = "autofire_off";
  if (auto* launcher = p.rig.weapons->weapon(game::CustomCharacterController::kBazooka)->GetComponent<game::RocketLauncher>()) {
    launcher->dummyFireButton = &dummyFire;
    launcher->AutoFireBtn = &frame.gameObject();
  }
  UF::button(w, gameUi, "PauseButton", {1240, 690, 60, 60}, "II", UF::call(&outcome, &game::GameStat::PauseFun));
  UF::button(w, gameUi, "WeaponsButton", {1000, 690, 120, 50}, "WEAPONS",
             UF::call(&outcome, &game::GameStat::WeaponSelectionPanel));

  // --- hit feedback: the marker round the crosshair, the damage flash at an edge, wall sparks ---
  auto& marker = UF::image(w, gameUi, "HitMarker", {640, 360, 56, 56}, "hit_marker", false);
  auto edge = [&](const char* name, UF::Box box, const char* sprite) -> engine::ui::Image& {
    return UF::image(w, gameUi, name, box, sprite, false);
  };
  auto& ahead = edge("DamageAhead", {640, 660, 1280, 120}, "damage_top");
  auto& behind = edge("DamageBehind", {640, 60, 1280, 120}, "damage_bottom");
  auto& left = edge("DamageLeft", {60, 360, 120, 720}, "damage_left");
  auto& right = edge("DamageRight", {1220, 360, 120, 720}, "damage_right");
  // Each impact's sparks come from a pool, so a burst of fire leaves a spark at every strike, each
  // living its moment. The pool and its copies exist either way, so a window's objects are a
  // headless run's (recordings name objects by their place); only the component that plays them
  // needs someone watching.
  engine::GameObject& spark = w.CreateTemplate("ImpactSpark");
  auto& sparkEffect = spark.AddComponent<engine::ParticleSystem>();
  sparkEffect.playOnAwake = false;
  sparkEffect.loop = false;
  sparkEffect.duration = 0.05f;
  sparkEffect.startLifetime = 0.2f;
  auto& sparks = w.CreateGameObject("ImpactSparks", &canvas.transform()).AddComponent<Tavish::Components::ObjectPooling::ObjectPoolerSimple>();
  sparks.pooledObject = &spark;
  sparks.pooledAmount = 6;  // the most a fast gun keeps in the air at once
  sparks.isPoolGrow = true;
  sparks.maxGrowAmount = 12;
  if (w.app().drawing) {
    auto& feedback = canvas.AddComponent<HitFeedback>();
    feedback.player = p.rig.player;
    feedback.weapons = p.rig.weapons;
    feedback.hitMarker = &marker;
    feedback.damageAhead = &ahead;
    feedback.damageBehind = &behind;
    feedback.damageLeft = &left;
    feedback.damageRight = &right;
    feedback.sparks = &sparks;
  }

  // --- messages ---
  auto& collected = UF::text(w, gameUi, "Collected", {640, 460, 400, 40}, "");
  collected.gameObject().AddComponent<game::scriptToClose>();
  collected.gameObject().SetActive(false);
  outcome.CollectedText = &collected;
  counter.captureFlagInicator = &UF::image(w, gameUi, "CaptureFlag", {640, 600, 300, 60}, "capture_flag", false).gameObject();

  // --- talents bar (after the objectives, for 2 s) ---
  engine::GameObject& talentsBar = UF::panel(w, gameUi, "TalentsBar", {640, 80, 700, 60}, true, false);
  outcome.talentsBar = &talentsBar;
  struct Row {
    const char* name;
    const char* label;
    engine::Ref<engine::ui::Text>* text;
    engine::Ref<engine::GameObject>* object;
  } rows[] = {{"Health", "HEALTH", &outcome.health, &outcome.healthObject},
              {"MoreCoins", "COINS", &outcome.moreCoins, &outcome.moreCoinsObject},
              {"MoreBullets", "AMMO", &outcome.moreBullets, &outcome.moreBulletsObject},
              {"RapidReload", "RELOAD", &outcome.rapidReload, &outcome.rapidReloadObject},
              {"RapidFire", "FIRE RATE", &outcome.rapidFire, &outcome.rapidFireObject}};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& row = UF::panel(w, talentsBar, rows[i].name, {70.0f + 140 * float(i), 30, 130, 50}, false, false);
    *rows[i].object = &row;
    UF::text(w, row, "Label", {65, 39, 120, 18}, rows[i].label, 12).alignment = engine::ui::TextAnchor::MiddleCenter;
    *rows[i].text = &UF::text(w, row, "Value", {65, 15, 120, 26}, "", 18);
    (*rows[i].text)->alignment = engine::ui::TextAnchor::MiddleCenter;
  }

  // --- meters: the immediate-mode ones along the top edge, the others at the bottom centre ---
  // The UI-text frame rate sits beside its own caption. The score texts are held for a results
  // layout and written by nothing, so they carry no caption: a "SCORE" beside them would name
  // a blank (or, as it once did, the frame rate beside it).
  engine::GameObject& meters = UF::panel(w, canvas, "Meters", {640, 20, 360, 30}, false);
  meters.AddComponent<game::FPSDisplay>();
  meters.AddComponent<game::fps3>().recc = {5, 5, 100, 25};
  UF::text(w, meters, "FpsLabel", {40, 15, 80, 30}, "FPS", 14).alignment = engine::ui::TextAnchor::MiddleRight;
  engine::ui::Text& fps = UF::text(w, meters, "Fps", {140, 15, 100, 30}, "", 16);
  fps.alignment = engine::ui::TextAnchor::MiddleLeft;
  meters.AddComponent<game::showFPS1>().fpsText = &fps;
  meters.AddComponent<game::ShowScore>().LevelScore = &UF::text(w, meters, "LevelScore", {270, 15, 180, 30}, "", 16);

  // --- touch controls; the medical-kit control presses the medical-kit button ---
  engine::GameObject& touch = w.CreateGameObject("TouchControls");
  auto& controls = touch.AddComponent<kits::TouchControls>();
  for (const char* name : kControls) controls.add(name);
  auto& relay = touch.AddComponent<TouchButtonRelay>();
  relay.controlName = "MediKit";
  relay.target = &medic;

  // --- in-mission weapon panel: switch buttons by weapon number, buy buttons ---
  engine::GameObject& weaponsPanel = UF::panel(w, canvas, "WeaponSelectionPanel", {640, 360, 1000, 560}, true, false);
  outcome.weaponSelectionPanel = &weaponsPanel;
  auto& selection = weaponsPanel.AddComponent<game::GamePlayWeaponSelection>();
  auto& buy = weaponsPanel.AddComponent<game::GunSelectionGameplay>();
  engine::GameObject& buyColumn = UF::panel(w, weaponsPanel, "BuyButtons", {900, 280, 180, 540}, false);
  const fpskit::WeaponTable& table = fpskit::WeaponTable::of(w);
  for (int n = 1; n <= table.count(); ++n) {
    const std::string key = table.weapon(n).name;
    float x = 80.0f + 130 * float((n - 1) % 6), y = 480.0f - 110 * float((n - 1) / 6);
    auto& b = UF::button(w, weaponsPanel, "Weapon" + std::to_string(n), {x, y, 120, 100}, key,
                         UF::call(&controller, &game::CustomCharacterController::SwitchUnlockedWeapons, n));
    // Child 1 is the locked marker; weapon 1 is every player's own.
    UF::image(w, b.gameObject(), "Locked", {104, 84, 24, 24}, "lock", n != 1);  // a corner badge
    // The gun's picture above its name, clear of the lock in the corner.
    if (auto* label = b.gameObject().transform().Find("Label"))
      label->gameObject().GetComponent<engine::ui::Text>()->alignment = engine::ui::TextAnchor::LowerCenter;
    UF::image(w, b.gameObject(), "Icon", {54, 52, 72, 36}, ChapterLook::gunIcon(ChapterLook::gunKind(table.weapon(n)))).raycastTarget = false;
    b.interactable = n == 1;
    selection.weaponsBtns.emplace_back(&b.gameObject());
    if (n == 1) continue;
    auto& buyBtn = UF::button(w, buyColumn, "Buy" + key, {90, 530.0f - 32 * float(n - 1), 170, 30}, "BUY " + key);
    buy.weaponBtns.push_back({key, &buyBtn.gameObject()});
    // Bought through the in-app store like every product: the player controller grants it once
    // the purchase succeeds, and it is in the player's hands at once.
    if (const std::string* product = weaponProduct(n)) {
      auto& iap = buyBtn.gameObject().AddComponent<game::RXIAPButton>();
      iap.productId = *product;
      buyBtn.onClick.AddListener(UF::call(&iap, &game::RXIAPButton::purchaseProduct));
      iap.onPurchaseSuccess.AddListener(UF::call(&controller, &game::CustomCharacterController::WeaponInappPurchaseSuccess, n));
    }
  }
  // The in-game store screen, from the weapon panel.
  buy.purchaseButton = &UF::button(w, weaponsPanel, "StoreButton", {700, 40, 170, 50}, "STORE",
                                   [] { game::cashBundlesManager::showCashBundle(); }).gameObject();

  buildShop(w, p, gameUi);
}

void HudBuilder::buildShop(engine::World& w, ChapterScene::Parts& p, engine::GameObject& gameUi) {
  // The grenade and kit shop as the mission's overlay: the game stops while it is open, its back
  // button hands the mission's screens back.
  std::string error;
  auto data = SelectionData::load(SelectionData::defaultDir(), error);
  if (!data) {
    w.log().error(error);
    return;
  }
  engine::GameObject& shop = MenuSelectionPanels::buildShop(w, *p.hudCanvas, data->shop, false);
  engine::Ref<engine::GameObject> shopRef(&shop);
  engine::Ref<game::GameStat> outcome(p.outcome.get());
  UF::button(w, gameUi, "ShopButton", {860, 690, 130, 60}, "SHOP", [shopRef, outcome] {
    if (!shopRef) return;
    engine::Time::SetTimeScale(0);
    if (auto* o = outcome.get(); o && o->playerCanvas) o->playerCanvas->SetActive(false);
    shopRef->SetActive(true);
  });
}

}  // namespace scenes
