/*
 * Awake claims the per-world instance, settles level and companion, starts the opening spawn
 * routine and places the player; a component that loses the claim does none of this. After that,
 * outside calls drive the mission: Check_If_Enemy_Killed starts one replacement while the quota
 * allows it, and Check_If_All_Enemies_Dead pays once the quota is spawned and killed. Winning and
 * failing both pay through SetGameCompleteTexts and share resultCredited, so just one of them
 * credits the result. Update runs the clock once TimeCounterStart has set useTime, and hands an
 * expired clock to GameStat.
 */
#include "mission/MyNPCWaveManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "mission/EnemyCounter.h"
#include "mission/GameStat.h"
#include "mission/MissionHooksImpl.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/LookControl.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/WaypointGroup.h"
#include "progress/Economy.h"
#include "progress/GameConfiguration.h"
#include "roles/Partner.h"
#include "progress/Saturating.h"
#include "progress/SingleInstance.h"
#include "progress/StoredIndex.h"
#include "progress/StoredKeys.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXSoundManager.h"
#include "progress/Money.h"

namespace game {

engine::WorldStatic<engine::Ref<MyNPCWaveManager>> MyNPCWaveManager::instance;

namespace {

// Scene arrays are indexed by values from the store; an index past the data (level 20 after the
// last level, a team member the scene does not carry) replays the nearest valid entry.
// An empty array is left to its reader (nothing is indexed then).
int clampToScene(int index, std::size_t count, const char* what) {
  // Without this return the upper bound below would be -1, under the lower bound 0. With 5 entries
  // the range is 0..4, so index 7 becomes 4.
  if (count == 0) return index;
  return clampIndex(index, 0, int(count) - 1, "MyNPCWaveManager", what);
}

// The numeric format "00": rounded to a whole number, at least two digits.
std::string twoDigits(float v) {
  // Halves round away from zero: 7.4 gives "07", 59.5 gives "60". The sign is written apart from
  // the digits because "%02ld" counts it in the width, and -5 would come out as "-5" instead of
  // "-05".
  long r = std::lround(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, r < 0 ? "-%02ld" : "%02ld", r < 0 ? -r : r);
  return buf;
}

// A float in its default text form: 125 for 125.0, 12.5 for 12.5.
std::string floatText(float v) {
  char buf[32];
  // Seven significant digits with trailing zeros dropped; from 10000000 upward this format
  // switches to an exponent, such as 1e+07.
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return buf;
}

// An unset label is skipped, so the result is still computed and credited in a scene that lacks
// some of the summary texts.
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Accepts null so that patrolChild's result can be passed straight in; a missing patrol point then
// simply means no patrol group.
fpskit::WaypointGroup* groupOf(engine::Transform* tr) {
  return tr ? tr->gameObject().GetComponent<fpskit::WaypointGroup>() : nullptr;
}

}  // namespace

void MyNPCWaveManager::EnvironmentLogic::reflect(engine::FieldVisitor& v) {
  v.field("level_Name", level_Name);
  v.field("total_Levels", total_Levels);
  v.field("enemies_PerLevel_AtStart", enemies_PerLevel_AtStart);
  v.field("enemies_ToBe_Killed_PerLevel", enemies_ToBe_Killed_PerLevel);
  v.required("spawnPoints_Parent", spawnPoints_Parent);
  v.required("enemyPatrolPointsParent", enemyPatrolPointsParent);
}

// --- creation ---

void MyNPCWaveManager::Awake() {
  Singleton();
  // The order below matters: Initialization copies the spawn data and clamps the indices,
  // LevelInitialization reads the opening count from that copy, and PlayerInitialization spawns
  // the companion by the clamped index.
  if (instance.get().get() != this) return;
  MissionHooksImpl::ensureInstalled(world());
  Initialization();
  LevelInitialization();
  PlayerInitialization();
}

void MyNPCWaveManager::Singleton() {
  // The role is claimed only after the instance claim succeeds, so both lead to the same object.
  if (claimInstance(instance, *this)) Partner<WaveDirector>::claim(this, this);
}

void MyNPCWaveManager::Initialization() {
  if (auto* sound = RXSoundManager::Instance()) {
    sound->PlayBGMusic("GamePlayBG");
    if (sound->_audioSourceMusic) sound->_audioSourceMusic->volume = 0.2f;
  }

  // The test switch wins over the request. The number only goes into the play event's name below;
  // the scene object and the spawn data both come from element 0.
  current_Environment_Number = _testenv ? _envno : request.environment;
  // Clamped below to the scene's quota list.
  current_Level_Number = _testlvl ? _levlno : request.level;

  if (!environments.empty() && environments[0]) environments[0]->SetActive(true);

  currentTeamMemmber = request.companion;
  // The bound is the template list, not the portrait list, which is why the portrait lookup
  // further down checks its own range.
  currentTeamMemmber = clampToScene(currentTeamMemmber, teamMembers.size(), "team member");

  if (!env_Enem_Player_SP_Array.empty()) {
    // This is a copy, so later changes to the array element do not reach the running mission.
    activeEnvironment_Logic = env_Enem_Player_SP_Array[0];
    // Must come before levelQuota, which answers 0 for an index outside the list. With quotas 10,
    // 15, 20 a requested level 5 becomes 2 and the quota 20.
    current_Level_Number = clampToScene(current_Level_Number,
                                        activeEnvironment_Logic.enemies_ToBe_Killed_PerLevel.size(), "level");
    totalEnemies_To_Be_Killed = levelQuota();
  } else {
    // With no quota list to clamp against, the game-wide level count is the bound.
    current_Level_Number = game::clampIndex(current_Level_Number, 0, kLevelCount - 1, "MyNPCWaveManager", "level");
    world().log().warning("MyNPCWaveManager: the scene has no environment spawn data");
  }

  if (companionImage && currentTeamMemmber >= 0 && std::size_t(currentTeamMemmber) < teamMemberSprites.size())
    companionImage->sprite = teamMemberSprites[std::size_t(currentTeamMemmber)];

  if (!EnvironmentSkybox.empty()) engine::RenderSettings::SetSkybox(EnvironmentSkybox);

  // Sent after the clamping, so the event names the level really played. Both numbers are 0-based
  // here and 1-based in the name: environment 2, level 4 gives "Episode-3-level-5-play".
  if (auto* analytics = RXAnalyticsManager::Instance())
    analytics->LogEvent("Episode-" + std::to_string(current_Environment_Number + 1) + "-level-" +
                        std::to_string(current_Level_Number + 1) + "-play");
}

void MyNPCWaveManager::LevelInitialization() {
  // One routine spawns the whole opening group, so its enemies arrive spaced out: 4 of them at the
  // default 2 seconds span about 6 seconds from first to last.
  StartCoroutine(SpawnEnemies(activeEnvironment_Logic.enemies_PerLevel_AtStart));
}

void MyNPCWaveManager::PlayerInitialization() {
  engine::Transform* parent = spawnParent();
  // Leaving here also skips the companion, which is otherwise spawned at the end of this method.
  if (!parent || parent->childCount() == 0) {
    world().log().warning("MyNPCWaveManager: no spawn points; the player stays where the scene put it");
    return;
  }
  player_SpawnPoint_Number = engine::Random::Range(0, parent->childCount());
  engine::Transform* point = parent->GetChild(player_SpawnPoint_Number);
  // Kept for the rest of the mission: SpwanTeamMember puts every later companion at this point
  // too.
  t = point;
  // Detaching takes the point out of the parent's children, so draws made afterwards cannot return
  // it.
  point->SetParent(nullptr);
  if (fps_Player) fps_Player->SetPosition(point->position());
  if (lookControl) {
    engine::Vector3 e = point->eulerAngles();
    lookControl->SetBaseRotation(e.x, e.y);
  }
  SpwanTeamMember(1);
}

// --- spawning ---

engine::Transform* MyNPCWaveManager::spawnParent() const { return activeEnvironment_Logic.spawnPoints_Parent.get(); }

engine::Transform* MyNPCWaveManager::patrolChild(int i) const {
  engine::Transform* p = activeEnvironment_Logic.enemyPatrolPointsParent.get();
  // Callers ask for fixed children 1 and 2, so a scene with fewer patrol points gets null here
  // instead of an out-of-range access.
  if (!p || i < 0 || i >= p->childCount()) return nullptr;
  return p->GetChild(i);
}

int MyNPCWaveManager::levelQuota() const {
  const auto& q = activeEnvironment_Logic.enemies_ToBe_Killed_PerLevel;
  // A quota of 0 also means that Check_If_Enemy_Killed starts no replacements.
  if (current_Level_Number < 0 || std::size_t(current_Level_Number) >= q.size()) return 0;
  return q[std::size_t(current_Level_Number)];
}

bool MyNPCWaveManager::quotaCleared() const {
  const int quota = levelQuota();
  // With a quota of 10, 10 spawned and 1 still to be killed is not cleared. The comparison is >=
  // because SpawnEnemies does not look at the quota itself, so the spawn count can pass it.
  return totalEnemies_Spawned >= quota && totalEnemies_To_Be_Killed <= 0;
}

void MyNPCWaveManager::SpwanTeamMember(int setFaction) {
  // The range is checked again because clamping leaves the index unchanged when the list is empty.
  if (teamMembers.empty() || currentTeamMemmber < 0 || std::size_t(currentTeamMemmber) >= teamMembers.size()) return;
  auto& tpl = teamMembers[std::size_t(currentTeamMemmber)];
  if (!tpl) return;
  // Without a recorded spawn point the companion appears at this component's own position.
  engine::Vector3 at = t ? t->position() : transform().position();
  engine::GameObject& mate = world().Instantiate(*tpl, at, engine::Quaternion::identity());
  auto* npc = mate.GetComponent<fpskit::Npc>();
  if (!npc) return;
  if (companionHealthBar) companionHealthBar->SetFillAmount(npc->hitPoints);  // saturates at full
  npc->huntPlayer = false;
  npc->walkOnPatrol = true;
  npc->factionNum = setFaction;
  npc->patrolGroup = groupOf(patrolChild(1));
}

engine::Routine MyNPCWaveManager::SpawnEnemies(int count) {
  for (int i = 0; i < count; ++i) {
    engine::Transform* parent = spawnParent();
    // Checked on every pass because the routine is suspended between spawns and the scene can
    // change meanwhile. Stopping here drops the rest of the count without adding it to
    // totalEnemies_Spawned.
    if (typesOfNPC.empty() || !parent || parent->childCount() == 0) co_return;
    auto& tpl = typesOfNPC[std::size_t(engine::Random::Range(0, int(typesOfNPC.size())))];
    const int n = parent->childCount();
    int index = engine::Random::Range(0, n);
    // With a single point left there is nothing else to draw; use it rather than spin forever.
    while (index == player_SpawnPoint_Number && n > 1) index = engine::Random::Range(0, n);
    if (tpl) {
      engine::GameObject& enemy = world().Instantiate(*tpl, parent->GetChild(index)->position(),
                                                      engine::Quaternion::identity());
      if (auto* npc = enemy.GetComponent<fpskit::Npc>()) {
        // The mode lives in a member, not a local, because replacements come from separate
        // SpawnEnemies(1) routines; a local counter would turn each of them into a hunter. In turn
        // an enemy hunts, stands watch, then patrols.
        switch (tempCounter) {
          case 0:
            npc->huntPlayer = true; npc->standWatch = false; npc->walkOnPatrol = false;
            npc->patrolGroup = groupOf(patrolChild(1));
            break;
          case 1:
            npc->huntPlayer = false; npc->standWatch = true; npc->walkOnPatrol = false;
            npc->patrolGroup = groupOf(patrolChild(1));
            break;
          default: {
            // huntPlayer is not written in this mode, so it keeps the template's value.
            npc->walkOnPatrol = true; npc->standWatch = false;
            engine::Transform* pp = activeEnvironment_Logic.enemyPatrolPointsParent.get();
            // Patrolling enemies draw from all patrol children, while the two modes above use
            // child 1.
            if (pp && pp->childCount() > 0)
              npc->patrolGroup = groupOf(pp->GetChild(engine::Random::Range(0, pp->childCount())));
            break;
          }
        }
        // Runs 0, 1, 2, 0 and moves on only when the spawned object carries an Npc.
        tempCounter = tempCounter >= 2 ? 0 : tempCounter + 1;
      }
    }
    // Counted before the wait, so a kill during the wait already sees this enemy in the quota
    // check.
    ++totalEnemies_Spawned;
    // Waiting after the spawn, not before it, means a single replacement is not held back by the
    // delay.
    co_await engine::WaitForSeconds{time_BTW_NPC_Spawn};
  }
}

void MyNPCWaveManager::respawnEnemies(int checkfaction) {
  engine::Transform* parent = spawnParent();
  if (!parent || parent->childCount() == 0) return;
  // Faction 1 draws from children 0..4, other values from children 5..9. The ranges are fixed,
  // whatever number of points the scene has.
  int index = checkfaction == 1 ? engine::Random::Range(0, 5) : engine::Random::Range(5, 10);
  while (index == player_SpawnPoint_Number && parent->childCount() > 1)
    index = engine::Random::Range(0, parent->childCount());
  const int type = checkfaction - 1;
  // Catches draws beyond the scene's points: with 7 children, an index of 8 ends in the warning
  // and nothing is spawned. Faction 1 uses template 0 and faction 2 template 1; faction 0 gives -1
  // and is refused.
  if (index >= parent->childCount() || type < 0 || std::size_t(type) >= typesOfNPC.size() || !typesOfNPC[std::size_t(type)]) {
    world().log().warning("MyNPCWaveManager: respawnEnemies(" + std::to_string(checkfaction) +
                          ") has no spawn point " + std::to_string(index) + " or enemy template");
    return;
  }
  // Enemies made here are not added to totalEnemies_Spawned, so they do not use up the quota.
  engine::GameObject& enemy = world().Instantiate(*typesOfNPC[std::size_t(type)], parent->GetChild(index)->position(),
                                                  engine::Quaternion::identity());
  if (auto* npc = enemy.GetComponent<fpskit::Npc>()) {
    npc->standWatch = false;
    npc->huntPlayer = false;
    npc->walkOnPatrol = true;
    // The counter is shared with SpawnEnemies but steps differently: from 0 it goes 1, 2, 1, 2, so
    // the patrol children used are 1, 1, 2, 1, 2.
    npc->patrolGroup = groupOf(patrolChild(tempCounter == 2 ? 2 : 1));
    tempCounter = tempCounter == 0 ? 1 : (tempCounter == 1 ? 2 : 1);
  }
}

// --- kills ---

engine::Routine MyNPCWaveManager::EnemyDownSound() {
  // The delay sits in its own routine so that kill handling carries on at once. The sound manager
  // is looked up after the wait, since it may have changed by then.
  co_await engine::WaitForSeconds{2};
  if (auto* sound = RXSoundManager::Instance()) sound->PlaySound("iSR-Enemy_Down");
}

void MyNPCWaveManager::Check_If_Enemy_Killed() {
  StartCoroutine(EnemyDownSound());
  // With a quota of 10, a kill at 9 spawned starts the last replacement, and later kills start
  // none.
  if (totalEnemies_Spawned < levelQuota()) StartCoroutine(SpawnEnemies(1));
}

void MyNPCWaveManager::Check_If_All_Enemies_Dead() {
  fpskit::EnemyRegistry* registry = enemyRegistry ? enemyRegistry.get() : fpskit::EnemyRegistry::find(world());
  // Without a registry the quota test below decides alone.
  if (registry && registry->liveEnemyCount() > 0) return;
  // The registry runs empty in the gap before a replacement joins it (one appears in the frame
  // after its creation), so an empty registry alone is no win: the level's whole count must have
  // been spawned and killed.
  if (!quotaCleared()) return;
  if (resultCredited) return;
  // Set before paying, so a later call of this method or of GameFailrComplete finds the result
  // already credited.
  resultCredited = true;
  addCash(SetGameCompleteTexts());
  if (EnemyCounter::instance) EnemyCounter::instance->DisbaleFlagIndicator();
}

// --- results ---

int MyNPCWaveManager::SetGameCompleteTexts() {
  EnemyCounter* counter = EnemyCounter::instance.get().get();
  // The counter mirrors the remaining enemies once per frame; bring it up to this kill first.
  if (counter) counter->IsInfiniteMode();
  const int H = counter ? counter->HeadSHotCOunter : 0;
  const int C = CoinsCollected;
  // The campaign's counter counts down from the quota; the endless mode's counts the kills up.
  const bool endless = counter && request.endless();
  // With a quota of 20 and 5 remaining, K is 15. The counter can be dereferenced because endless
  // is true only when one exists; without a counter the manager's own remaining count is used.
  // Negating as 64-bit keeps the smallest int from overflowing.
  const int K = endless ? counter->RemainingEnemies
                        : saturatingAdd(levelQuota(), -int64_t(counter ? counter->RemainingEnemies : totalEnemies_To_Be_Killed));

  // Cut, not rounded: 39.8 becomes 39. It is taken afresh because Update refreshes secd only while
  // the clock runs.
  secd = int(sec);
  const Economy& economy = Economy::current();
  // Kills, headshots and coins are neighbouring ints, so a swapped order would still compile.
  // missionTotal below takes headshots first and no kills.
  const Economy::ChapterResult result = economy.chapterResult(K, H, C, min, secd);

  setText(HeadShot, std::to_string(H));
  setText(Coinheadshot, std::to_string(result.headShotsCash));
  setText(Coincollected, std::to_string(result.coinsCash));
  setText(NoofCollectcoinpack, std::to_string(C));
  setText(totalEnemykilled, std::to_string(K));
  setText(Coinenemykilled, std::to_string(result.killsCash));
  setText(Timeremain, std::to_string(int(min)) + ":" + std::to_string(secd));
  setText(Cointime, floatText(result.timeBonusShown));
  // Adds to the running total, so a second call would count the result twice; both callers check
  // resultCredited first.
  totalcash = saturatingAdd(totalcash, result.credited);

  // The label shows missionTotal, while the caller receives totalcash as the amount to credit.
  setText(TotalCash, std::to_string(economy.missionTotal(H, C, totalcash)));
  return totalcash;
}

void MyNPCWaveManager::GameFailrComplete() {
  // A mission that already paid its all-dead result (the clock or a death during the flag timer)
  // is not paid a second time.
  if (resultCredited) return;
  resultCredited = true;
  // A failed mission is paid for what was achieved so far, by the same calculation as a win.
  currentCash = addCash(SetGameCompleteTexts());
}

void MyNPCWaveManager::DoubleCash() {
  const int H = EnemyCounter::instance ? EnemyCounter::instance->HeadSHotCOunter : 0;
  const Economy& economy = Economy::current();
  const int32_t payout = economy.missionTotal(H, CoinsCollected, totalcash);
  fullTotalCash = economy.doubledTotal(payout);
  setText(TotalCash, std::to_string(fullTotalCash));
  // Only the payout is credited, not the doubled figure on the label, because the mission's result
  // was credited when it ended.
  currentCash = addCash(payout);
  // Must follow the label update: the field held the doubled total until here and now takes
  // addCash's return value.
  fullTotalCash = currentCash;
}

void MyNPCWaveManager::AddMoreCoins(int amount) {
  // Worked out from totalcash before the bonus is added to it; the other order would feed the
  // bonus into its own calculation. Only the bonus is credited.
  const int bonus = Economy::current().moreCoinsBonus(amount, totalcash);
  totalcash = saturatingAdd(totalcash, bonus);
  setText(TotalCash, std::to_string(totalcash));
  currentCash = addCash(bonus);
}

// --- clock ---

void MyNPCWaveManager::TimeCounterStart() { useTime = true; }

void MyNPCWaveManager::Update() {
  if (!useTime) return;
  // The clock's text changes once a second: it is formatted only when a shown digit moves.
  const long shownMin = std::lround(min), shownSec = std::lround(sec);
  // The empty test forces the first formatting: the cached digits start at 0 and would otherwise
  // match a clock standing at 0:00.
  if (clockLabel_.empty() || shownMin != clockMin_ || shownSec != clockSec_) {
    clockLabel_ = twoDigits(min) + ":" + twoDigits(sec);
    clockMin_ = shownMin;
    clockSec_ = shownSec;
  }
  setText(gameplayTimeText, clockLabel_);
  sec -= engine::Time::deltaTime();
  secd = int(sec);
  // Borrows a minute: 8:00 running below zero becomes 7 minutes and 60 seconds. The small
  // overshoot is dropped, so the default 8:40 lasts about 40 + 8 * 60 = 520 seconds.
  if (sec < 0 && min > 0) {
    min -= 1;
    sec = 60;
    return;
  }
  if (sec <= 0 && min <= 0) {
    // Stopped before the failure is reported, so the next Update returns at once and the timeout
    // is reported a single time.
    useTime = false;
    if (GameStat::instance) GameStat::instance->FailFun("time");
  }
}

// --- companion ---

void MyNPCWaveManager::CompanionDied() {
  if (GameStat::instance && GameStat::instance->crossImage) GameStat::instance->crossImage->gameObject().SetActive(true);
  if (companionHealthBar) companionHealthBar->SetFillAmount(0);
  StartCoroutine(CompanionComeBack());
}

engine::Routine MyNPCWaveManager::CompanionComeBack() {
  co_await engine::WaitForSeconds{2.95f};
  // Tested after the wait, against the clock at that moment. min holds whole minutes, so at 1:59
  // it is 1 and no companion returns. The cross is hidden either way.
  if (min > 1) SpwanTeamMember(1);
  if (GameStat::instance && GameStat::instance->crossImage) GameStat::instance->crossImage->gameObject().SetActive(false);
}

// --- reflection ---

void MyNPCWaveManager::reflect(engine::FieldVisitor& v) {
  v.field("EnvironmentSkybox", EnvironmentSkybox);
  v.field("environments", environments);
  v.field("_testenv", _testenv);
  v.field("_envno", _envno);
  v.field("_testlvl", _testlvl);
  v.field("_levlno", _levlno);
  v.required("fps_Player", fps_Player);
  v.required("lookControl", lookControl);
  v.required("enemyRegistry", enemyRegistry);
  v.field("env_Enem_Player_SP_Array", env_Enem_Player_SP_Array);
  v.field("activeEnvironment_Logic", activeEnvironment_Logic);
  v.field("typesOfNPC", typesOfNPC);
  v.field("teamMembers", teamMembers);
  v.field("currentTeamMemmber", currentTeamMemmber);
  v.field("teamMemberSprites", teamMemberSprites);
  v.required("companionImage", companionImage);
  v.required("companionHealthBar", companionHealthBar);
  v.field("time_BTW_NPC_Spawn", time_BTW_NPC_Spawn);
  v.field("totalEnemies_To_Be_Killed", totalEnemies_To_Be_Killed);
  v.field("totalEnemies_Spawned", totalEnemies_Spawned);
  v.field("player_SpawnPoint_Number", player_SpawnPoint_Number);
  v.field("current_Environment_Number", current_Environment_Number);
  v.field("current_Level_Number", current_Level_Number);
  v.field("tempCounter", tempCounter);
  v.field("t", t);
  v.required("TotalCash", TotalCash);
  v.required("HeadShot", HeadShot);
  v.required("Timeremain", Timeremain);
  v.required("totalEnemykilled", totalEnemykilled);
  v.required("NoofCollectcoinpack", NoofCollectcoinpack);
  v.required("Coincollected", Coincollected);
  v.required("Coinheadshot", Coinheadshot);
  v.required("Cointime", Cointime);
  v.required("Coinenemykilled", Coinenemykilled);
  v.field("CoinsCollected", CoinsCollected);
  v.field("min", min);
  v.field("sec", sec);
  v.field("secd", secd);
  v.field("currentCash", currentCash);
  v.field("totalcash", totalcash);
  v.field("fullTotalCash", fullTotalCash);
  v.field("useTime", useTime);
  v.required("gameplayTimeText", gameplayTimeText);
  // The cached clock label is not listed: Update rebuilds it from min and sec while it is empty.
  v.field("resultCredited", resultCredited);
}

void MyNPCWaveManager::operations(engine::OperationList& ops) {
  // An argument of another type or none falls back to the given default: 1 for the spawning
  // operations, 0 for AddMoreCoins.
  auto intArg = [](const engine::OperationArg& a, int def) {
    return std::holds_alternative<int>(a) ? std::get<int>(a) : def;
  };
  ops.add("TimeCounterStart", [this](const engine::OperationArg&) { TimeCounterStart(); });
  ops.add("SpawnEnemies", [this, intArg](const engine::OperationArg& a) { StartCoroutine(SpawnEnemies(intArg(a, 1))); });
  ops.add("SpwanTeamMember", [this, intArg](const engine::OperationArg& a) { SpwanTeamMember(intArg(a, 1)); });
  ops.add("respawnEnemies", [this, intArg](const engine::OperationArg& a) { respawnEnemies(intArg(a, 1)); });
  ops.add("Check_If_All_Enemies_Dead", [this](const engine::OperationArg&) { Check_If_All_Enemies_Dead(); });
  ops.add("GameFailrComplete", [this](const engine::OperationArg&) { GameFailrComplete(); });
  ops.add("DoubleCash", [this](const engine::OperationArg&) { DoubleCash(); });
  ops.add("AddMoreCoins", [this, intArg](const engine::OperationArg& a) { AddMoreCoins(intArg(a, 0)); });
}

}  // namespace game
