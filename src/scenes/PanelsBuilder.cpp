/*
 * Builds a mission's overlay screens on one canvas and wires them to the components that run the
 * mission. The main function works panel by panel: it makes the panel, stores it or its texts in
 * the outcome, objectives or wave director component, and binds the buttons to methods of the
 * component that answers them. A shared helper gives the pause, fail and complete panels the same
 * home, replay and sound part, and a second helper extends the pause one. The order matters where
 * a later step reads back what an earlier one stored, as the counting texts do with the reward and
 * the summary.
 */
#include "progress/Economy.h"
#include "scenes/PanelsBuilder.h"

#include <tuple>

#include "frontend/RateUsPanelNew.h"
#include "hud/CoinAnimate.h"
#include "hud/GamePlayPanel.h"
#include "hud/GiftPanel.h"
#include "mission/FailPanelInfinitMode.h"
#include "mission/GameStat.h"
#include "mission/MyNPCWaveManager.h"
#include "mission/OnObjectives.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/WeaponTable.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "scenes/ChapterLook.h"
#include "scenes/UiFactory.h"
#include "store/cashBundlesManager.h"

namespace scenes {
namespace {

using UF = UiFactory;
using game::GamePlayPanel;
using game::GameStat;

}  // namespace

// The component is added before the buttons because their callbacks need its address. It is
// returned so that a caller can fill in more of its fields; only the pause panel does so.
GamePlayPanel& PanelsBuilder::menuPanel(engine::World& w, engine::GameObject& panel, std::function<void()> onReplay) {
  auto& gp = panel.AddComponent<GamePlayPanel>();
  if (!onReplay) onReplay = UF::call(&gp, &GamePlayPanel::OnReplayBtnCLick);
  gp.HomeBtn = &UF::button(w, panel, "HomeButton", {200, 60, 160, 60}, "HOME");
  gp.ReplayBtn = &UF::button(w, panel, "ReplayButton", {400, 60, 160, 60}, "REPLAY", std::move(onReplay));
  gp.ONSprite.name = "switch_on";
  gp.OFFSprite.name = "switch_off";
  auto& sound = UF::button(w, panel, "SoundButton", {600, 60, 120, 60}, "SOUND", UF::call(&gp, &GamePlayPanel::OnSoundBtnClick));
  auto& music = UF::button(w, panel, "MusicButton", {760, 60, 120, 60}, "MUSIC", UF::call(&gp, &GamePlayPanel::OnMusicBtnClick));
  // These are the buttons' own target graphics, not separate images, so what the component changes
  // there changes the button itself.
  gp.SoundImg = sound.targetGraphic;
  gp.MusicImg = music.targetGraphic;
  // The switch's state under its word.
  gp.soundsOnOffText = &UF::text(w, sound.gameObject(), "State", {60, 8, 100, 14}, "ON", 11);
  gp.musicOnOffText = &UF::text(w, music.gameObject(), "State", {60, 8, 100, 14}, "ON", 11);
  // The button is 60 high and the state text is centred at y 8, so the main word moves up by 8 to
  // make room. Both children are looked up by name and used at once: "State" was made just above,
  // while "Label" has to come from the button factory, so neither name can change on one side
  // alone.
  for (auto* b : {&sound, &music}) {
    b->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y += 8;
    b->gameObject().transform().Find("State")->gameObject().GetComponent<engine::ui::Text>()->alignment = engine::ui::TextAnchor::MiddleCenter;
  }
  return gp;
}

// Fills the fields of an existing menu component that only the pause panel needs, so menuPanel
// must have run on the panel first. The slider and both offers act on that component, not on the
// outcome.
void PanelsBuilder::pauseEntries(engine::World& w, engine::GameObject& pause, GamePlayPanel& menu, fpskit::LookControl* look) {
  auto& slider = UF::panel(w, pause, "SmoothSlider", {640, 250, 400, 30}, true).AddComponent<engine::ui::Slider>();
  // The listener holds a Ref and tests it, so a slider change that arrives after the component is
  // gone does nothing. The float is dropped because the method called takes no argument.
  slider.onValueChanged.AddListener([ref = engine::Ref<GamePlayPanel>(&menu)](float) {
    if (ref) ref->ChangetouchSmoothValue();
  });
  menu.SmoothMouseSlider = &slider;
  menu.TouchPadFar = look;
  auto& unlockAll = UF::button(w, pause, "UnlockAllButton", {1100, 600, 220, 60}, "UNLOCK ALL",
                               UF::call(&menu, &GamePlayPanel::OpenUnlockAllPanel));
  auto& unlockGuns = UF::button(w, pause, "UnlockGunsButton", {1100, 520, 220, 60}, "UNLOCK GUNS",
                                UF::call(&menu, &GamePlayPanel::OpenGunsPanel));
  menu.UnlockAllBtn = &unlockAll.gameObject();
  menu.UnlockGunsBtn = &unlockGuns.gameObject();
}

// Outcome, director, data and objectives are dereferenced without a test, so the caller must have
// set them all. In a campaign mission the director's first environment entry must also be filled
// up to the current level, because the goal text reads it here.
void PanelsBuilder::build(engine::World& w, ChapterScene::Parts& p) {
  auto& outcome = *p.outcome;
  // Replay reloads this mission (the outcome's Restart), not the level-list scene.
  const auto replay = UF::call(&outcome, &GameStat::Restart);
  auto& director = *p.director;
  const ChapterData& d = *p.data;
  // Sorting order 10 stays below the persistent canvas's 20, so the settings and the store are
  // drawn over these panels.
  engine::GameObject& canvas = UF::canvas(w, "Panels", 10);
  // A rect is centre x, centre y, width and height, with y growing upwards and the origin at the
  // parent's lower left corner. Centre {640, 360} with size 1280 by 720 therefore covers the whole
  // screen.
  const UF::Box full{640, 360, 1280, 720};

  // --- objectives: shown 0.5 s in, with time stopped; OK starts the mission ---
  engine::GameObject& objectives = UF::panel(w, canvas, "ObjectivePanel", full, true, false);
  p.objectives->ObjectivePanel = &objectives;
  // The level is a zero-based index into the kill counts: a count of 12 at that index gives "Kill
  // 12 enemies". An endless mission takes the first branch and never touches the table.
  std::string goal = p.endless ? "Survive and capture the flags" : "Kill " + std::to_string(director.env_Enem_Player_SP_Array[0].enemies_ToBe_Killed_PerLevel[std::size_t(p.level)]) + " enemies";
  UF::text(w, objectives, "Objective", {640, 420, 800, 60}, goal, 36);
  UF::button(w, objectives, "OkButton", {640, 200, 200, 80}, "OK", UF::call(p.objectives.get(), &game::OnObjectives::OkButtonWork));

  // --- pause ---
  engine::GameObject& pause = UF::panel(w, canvas, "PausePanel", full, true, false);
  outcome.PausePanel = &pause;
  // The returned component is kept here because pauseEntries goes on to fill its slider, look and
  // offer fields. The two fail panels and the complete panel need nothing beyond the shared part.
  auto& pauseMenu = menuPanel(w, pause, replay);
  UF::button(w, pause, "ResumeButton", {640, 400, 220, 80}, "RESUME", UF::call(&outcome, &GameStat::ResumeFun));
  UF::button(w, pause, "StoreButton", {1100, 440, 220, 60}, "STORE", [] { game::cashBundlesManager::showCashBundle(); });
  pauseEntries(w, pause, pauseMenu, p.rig.look.get());
  outcome.talentsBarForPause = &UF::panel(w, pause, "TalentsBarForPause", {640, 600, 700, 60}, true, false);

  // --- fail (campaign) ---
  engine::GameObject& fail = UF::panel(w, canvas, "FailPanel", full, true, false);
  outcome.FailPanel = &fail;
  menuPanel(w, fail, replay);
  UF::text(w, fail, "Title", {640, 600, 600, 60}, "MISSION FAILED", 40);

  // --- fail (endless): this run beside the last ---
  engine::GameObject& failEndless = UF::panel(w, canvas, "FailPanelInifiniteMode", full, true, false);
  outcome.FailPanelInifiniteMode = &failEndless;
  menuPanel(w, failEndless, replay);
  auto& results = failEndless.AddComponent<game::FailPanelInfinitMode>();
  results.previousEnemyKillsText = &UF::text(w, failEndless, "PreviousKills", {560, 450, 200, 40}, "0");
  results.currentEnemyKillsText = &UF::text(w, failEndless, "CurrentKills", {840, 450, 200, 40}, "0");
  results.previousFlagsCapturedText = &UF::text(w, failEndless, "PreviousFlags", {560, 350, 200, 40}, "0");
  results.currentFlagsCapturedText = &UF::text(w, failEndless, "CurrentFlags", {840, 350, 200, 40}, "0");
  // The words of the table: a column for each run, a row for each count.
  for (auto [name, word, x, y] : {std::tuple{"LastRunLabel", "LAST RUN", 560.0f, 520.0f}, std::tuple{"ThisRunLabel", "THIS RUN", 840.0f, 520.0f},
                                  std::tuple{"KillsLabel", "KILLS", 300.0f, 450.0f}, std::tuple{"FlagsLabel", "FLAGS", 300.0f, 350.0f}})
    UF::text(w, failEndless, name, {x, y, 200, 40}, word, 24);
  // Centring puts each number under its heading, as both share a column at x 560 or 840. The row
  // words KILLS and FLAGS are left out and keep the factory's alignment. The names must match the
  // ones given above, since the result of Find is used without a test.
  for (const char* name : {"PreviousKills", "CurrentKills", "PreviousFlags", "CurrentFlags", "LastRunLabel", "ThisRunLabel"})
    failEndless.transform().Find(name)->gameObject().GetComponent<engine::ui::Text>()->alignment = engine::ui::TextAnchor::MiddleCenter;

  // --- complete: reward, next, double reward, try a weapon, more coins ---
  engine::GameObject& complete = UF::panel(w, canvas, "CompletePanel", full, true, false);
  outcome.CompletePanel = &complete;
  menuPanel(w, complete, replay);
  UF::text(w, complete, "Title", {640, 640, 600, 60}, "MISSION COMPLETE", 40);
  UF::button(w, complete, "NextButton", {1000, 60, 200, 70}, "NEXT", UF::call(&outcome, &GameStat::Next));
  // The label is aligned right and the amount left so that they read as one line: the label's box
  // ends at x 630 and the amount's begins at 650, whatever the number's length.
  UF::text(w, complete, "RewardLabel", {520, 560, 220, 50}, "LEVEL REWARD", 22).alignment = engine::ui::TextAnchor::MiddleRight;
  outcome.RewardText = &UF::text(w, complete, "Reward", {760, 560, 220, 50}, "0", 32);
  outcome.RewardText->alignment = engine::ui::TextAnchor::MiddleLeft;
  outcome.doubleRewardedVideoBtn = &UF::button(w, complete, "DoubleRewardButton", {400, 180, 260, 70}, "DOUBLE REWARD",
                                               UF::call(&outcome, &GameStat::WatchVideoForDoubleReward));
  auto& tryWeapon = UF::button(w, complete, "TryWeaponButton", {880, 180, 260, 70}, "TRY WEAPON",
                               UF::call(&outcome, &GameStat::WatchVideoForTryWeapon));
  outcome.tryWeaponBtn = &tryWeapon.gameObject();
  // Both pictures have the same rect, centred in the 260 by 70 button, so they cover each other
  // wherever both are shown.
  outcome.tryWeaponImage = &UF::image(w, tryWeapon.gameObject(), "WeaponImage", {130, 35, 120, 60}, "", false);
  outcome.watchVideoImage = &UF::image(w, tryWeapon.gameObject(), "WatchVideoImage", {130, 35, 120, 60}, "watch_video");
  // The trial weapons' pictures (CARBINE, CQ16, M64C, PDR), each of its gun's kind.
  for (int number : {6, 7, 8, 9})
    outcome.weaponSrpites.push_back({ChapterLook::gunIcon(ChapterLook::gunKind(fpskit::WeaponTable::of(w).weapon(number))), "", {}});
  engine::GameObject& moreCoins = UF::panel(w, complete, "MoreCoins", {640, 300, 200, 50}, true, false);
  outcome.moreCoinsBtn = &moreCoins;
  outcome.moreCoinsText = &UF::text(w, moreCoins, "Value", {100, 25, 180, 40}, "");
  // The chapter's completion rewards, from the economy.
  outcome.RewardOfLevels = game::Economy::current().chapterRewards(d.environment);
  // An environment already finished (level 20 stored) replays its last level.
  while (!outcome.RewardOfLevels.empty() && int(outcome.RewardOfLevels.size()) <= p.level)
    outcome.RewardOfLevels.push_back(outcome.RewardOfLevels.back());

  // --- statistics: the summary the wave director fills ---
  engine::GameObject& stats = UF::panel(w, canvas, "StatsPanel", {640, 380, 600, 360}, true, false);
  outcome.StatsPanel = &stats;
  // Each row holds the address of a director field, so the loop below can both create the text and
  // store it in the right field. A new summary line needs a row here, and the loop's bound and
  // spacing have to follow.
  struct Line {
    const char* name;
    const char* label;
    engine::Ref<engine::ui::Text>* text;
  } lines[] = {{"TotalEnemyKilled", "Enemies killed", &director.totalEnemykilled},
               {"CoinEnemyKilled", "Cash for kills", &director.Coinenemykilled},
               {"HeadShot", "Head shots", &director.HeadShot},
               {"CoinHeadShot", "Cash for head shots", &director.Coinheadshot},
               {"CoinPacks", "Coin packs picked up", &director.NoofCollectcoinpack},
               {"CoinCollected", "Cash from coin packs", &director.Coincollected},
               {"TimeRemain", "Time left", &director.Timeremain},
               {"CoinTime", "Cash for time left", &director.Cointime},
               {"TotalCash", "Total cash", &director.TotalCash}};
  // The bound must equal the number of rows in the table above.
  for (int i = 0; i < 9; ++i) {
    // Rows are 34 apart and 30 high, which leaves a gap of 4. The first is centred at y 326 and
    // the ninth at 326 - 34 * 8 = 54, so all of them fit the panel's height of 360.
    const float y = 326.0f - 34 * float(i);
    // The suffix keeps the two children of a row apart by name, as in "HeadShotLabel" beside
    // "HeadShot".
    UF::text(w, stats, std::string(lines[i].name) + "Label", {180, y, 320, 30}, lines[i].label, 22).alignment = engine::ui::TextAnchor::MiddleLeft;
    *lines[i].text = &UF::text(w, stats, lines[i].name, {470, y, 220, 30}, "0", 22);
    (*lines[i].text)->alignment = engine::ui::TextAnchor::MiddleRight;
  }
  // A won mission's reward and the summary's whole numbers count up when the complete panel shows
  // (the time left is "m:s" and the time's cash may have a fraction: they stand as written). The
  // count runs the game's clock, so the fail panels, where the game stays stopped, have none.
  auto& count = complete.AddComponent<game::CoinAnimate>();
  // The counter sits on the complete panel although most of its texts belong to the statistics
  // panel, because it is the complete panel's showing that starts the count.
  count.texts = {outcome.RewardText};
  // The loop copies the Refs themselves, so it has to run after the table has filled the
  // director's fields; run earlier, it would store Refs that do not yet point at the new texts.
  for (auto* t : {&director.totalEnemykilled, &director.Coinenemykilled, &director.HeadShot, &director.Coinheadshot,
                  &director.NoofCollectcoinpack, &director.Coincollected, &director.TotalCash})
    count.texts.push_back(*t);

  // --- gift: a grenade or a medical kit for a rewarded video ---
  engine::GameObject& gift = UF::panel(w, canvas, "GiftPanel", full, true, false);
  outcome.giftPanel = &gift;
  auto& gp = gift.AddComponent<game::GiftPanel>();
  // Both possible pictures are named in advance, while a single image below serves for whichever
  // gift is offered.
  gp.mediKitSprite.name = "gift_medikit";
  gp.grenadeSprite.name = "gift_grenade";
  gp.giftImage = &UF::image(w, gift, "GiftImage", {640, 420, 200, 200}, "");
  UF::button(w, gift, "ClaimButton", {540, 200, 180, 70}, "CLAIM", UF::call(&gp, &game::GiftPanel::WatchVideoForGift));
  UF::button(w, gift, "NoThanksButton", {760, 200, 180, 70}, "NO THANKS", UF::call(&gp, &game::GiftPanel::NoThanks));

  // --- rating ---
  engine::GameObject& rate = UF::panel(w, canvas, "RateUsPanel", full, true, false);
  outcome.RateUsPanel = &rate;
  auto& rp = rate.AddComponent<game::RateUsPanelNew>();
  rp.email = "support@example.com";
  rp.subject = "Feedback";
  rp.body = "";
  rp.panelBG = &rate;
  rp.thankYouPanel = &UF::panel(w, rate, "ThankYou", {640, 360, 400, 200}, true, false);
  // Stars stand 100 apart from x 440 to 840, centred on 640. Names count from 1 but the callback
  // gets the zero-based index, so "Star1" passes 0. Both lists grow once per pass, which keeps
  // entry i of each on the same star.
  for (int i = 0; i < 5; ++i) {
    auto& star = UF::button(w, rate, "Star" + std::to_string(i + 1), {440.0f + 100 * float(i), 400, 90, 90}, "",
                            UF::call(&rp, &game::RateUsPanelNew::Check_Star_Count, i));
    rp.hollowStars.emplace_back(&star.gameObject());
    // The fill is a child of the star's button and, at 90 by 90 around {45, 45}, covers it
    // exactly.
    rp.fillStars.emplace_back(&UF::image(w, star.gameObject(), "Fill", {45, 45, 90, 90}, "star_fill").gameObject());
  }
  rp.yesBTN = &UF::button(w, rate, "YesButton", {540, 200, 180, 70}, "RATE",
                          UF::call(&rp, &game::RateUsPanelNew::SendEmail_Or_Open_PlayStore)).gameObject();
  // The field is named for a "no", yet the button reads FEEDBACK and calls SendEmail, so it does
  // more than close the panel.
  rp.noBTN = &UF::button(w, rate, "NoButton", {760, 200, 180, 70}, "FEEDBACK",
                         UF::call(&rp, &game::RateUsPanelNew::SendEmail)).gameObject();

  // --- loading ---
  engine::GameObject& loading = UF::panel(w, canvas, "LoadingPanel", full, true, false);
  // This panel is made last, so it is drawn over any other panel of the canvas that is still open.
  outcome.LoadingPanel = &loading;
  UF::text(w, loading, "Text", {640, 360, 400, 60}, "LOADING...", 36);
}

}  // namespace scenes
