// Every scene of the build list, built as the game loads it: no component is left with an empty
// reference that the scene is meant to set. The few left empty on purpose are listed once, each
// with why; an entry no scene needs any more fails too, so the list stays short and true.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"

namespace {

// Collects "Class.field" for every reference (also inside arrays and records) left empty.
class EmptyRefs final : public engine::FieldVisitor {
 public:
  EmptyRefs(std::string type, std::set<std::string>& out) : type_(std::move(type)), out_(out) {}
  void reference(std::string_view name, engine::RefBase& r, engine::FieldFlags) override {
    if (!r.object()) out_.insert(type_ + "." + prefix_ + stripIndex(name));
  }
  void array(std::string_view, engine::ArrayField& a) override {
    for (std::size_t i = 0; i < a.size(); ++i) a.visit(i, *this);
  }
  void record(std::string_view name, engine::RecordField& r) override {
    std::string saved = prefix_;
    prefix_ += stripIndex(name) + ".";
    r.visit(*this);
    prefix_ = saved;
  }

 private:
  static std::string stripIndex(std::string_view name) {
    std::string s(name);
    if (auto at = s.find('['); at != std::string::npos) s.erase(at);
    return s;
  }
  std::string type_;
  std::string prefix_;
  std::set<std::string>& out_;
};

// The references left empty on purpose, in any scene, and why.
const std::map<std::string, std::string> kLeftEmpty = {
    // Optional by their component's contract.
    {"cashPlusButton.cashText", "the store's unlock buttons are no cash counters"},
    {"cashPlusButton.popup_confirmation", "no counter closes a popup"},
    {"RXIAPButton._priceTxt", "the mission's buy buttons show no price"},
    {"Footsteps.terrain", "the arenas are boxes, no terrain"},
    {"Weapon.grenadeTemplate", "only the grenade weapon throws one"},
    {"Weapons.weaponOrder", "element 0: weapon numbers start at 1"},
    {"ShowScore.GunScore", "read by nothing; the mission shows its level score"},
    {"ShowScore.MenuScore", "read by nothing; the mission shows its level score"},
    {"Npc.deadBodyTemplate", "bodies turn into ragdolls, which the mission counts on"},
    {"Npc.patrolGroup", "the level-list enemies hunt from the start and never patrol"},
    {"CustomCharacterController.closestEnemy", "no nearest-enemy search is bound"},
    // One panel's own: the end panels have no resume, next, slider or offer entries (the pause
    // panel's are checked by ChapterWiring).
    {"GamePlayPanel.resumeBtn", "the end panels have no resume"},
    {"GamePlayPanel.nextBtn", "every next is the outcome's own operation"},
    {"GamePlayPanel.SmoothMouseSlider", "only the pause panel has the look smoothing"},
    {"GamePlayPanel.TouchPadFar", "only the pause panel has the look smoothing"},
    {"GamePlayPanel.UnlockAllBtn", "only the pause panel has the offer entries"},
    {"GamePlayPanel.UnlockGunsBtn", "only the pause panel has the offer entries"},
    // One level type's own: a level-list level has the object of its type only.
    {"LevelController.DestinationPoint", "only a destination level has one"},
    {"LevelController.WaveManagerObj", "only a wave level has one"},
    {"LevelController.cutSceneObj", "only a level with a cut-scene has one"},
    {"LevelController.arrivals", "only a level whose enemies arrive has a spawner"},
    {"LevelController.InitialPlayerPos", "a level whose enemies arrive has its placer put the player"},
    {"AutomateLevelManager.gernadeLeftText", "the spawner writes no grenade count; the level-list HUD shows none"},
    // Found or made while playing, not scene data.
    {"OnObjectives.footsteps", "found when the objectives start (after the cut-scene)"},
    {"RocketLauncher.touchControls", "the scene's controls, found on first use"},
    {"BulletsAllpickup.weapon", "the weapon in hand, taken at pick-up"},
    {"Bot.target", "whom it fights, found while playing"},
    {"Npc.target", "whom it fights, found while playing"},
    {"Npc.player", "found at start; the enemies of the levels not chosen never start"},
    {"Npc.registry", "found at start; the enemies of the levels not chosen never start"},
    {"BodyLocation.npc", "found at start; the enemies of the levels not chosen never start"},
    {"SettingsPanel.smoothMouseLook", "the look found by the last sensitivity change"},
    {"TabGroup.selectedTab", "the tab the player picked"},
};

std::set<std::string> emptyReferences(engine::World& w) {
  std::set<std::string> out;
  w.forEachObject(true, [&](engine::GameObject& g) {
    for (auto& c : g.components()) {
      EmptyRefs v(c->typeName(), out);
      c->reflect(v);
    }
    return true;
  });
  return out;
}

}  // namespace

TEST(SceneWiring, NoBuildListSceneLeavesAReferenceEmptyThatItShouldSet) {
  const char* sceneNames[] = {"Splash",    "MainMenu",  "Chapter_1", "Chapter_2", "Chapter_3",
                              "Chapter_4", "Chapter_5", "Chapter_6", "GamePlay"};
  std::set<std::string> used;
  std::string report;
  for (const char* name : sceneNames) {
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.LoadScene(name);
    w.StepFrames(3);
    ASSERT_EQ(w.activeSceneName(), name);
    ASSERT_TRUE(w.lastLoadErrors().empty()) << name << ": " << w.lastLoadErrors().front();
    for (const auto& ref : emptyReferences(w)) {
      if (kLeftEmpty.count(ref)) used.insert(ref);
      else report += "\n  " + std::string(name) + ": " + ref;
    }
  }
  EXPECT_TRUE(report.empty()) << "references left empty:" << report;
  for (const auto& [ref, why] : kLeftEmpty) EXPECT_TRUE(used.count(ref)) << ref << " is set in every scene now (" << why << ")";
}
