// What the chapter builder hands the game's components beyond the references the load itself
// insists on: the optional references the mission relies on, the tags and layers the code tests
// for, and the buttons bound once each to the operation they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "hud/GamePlayPanel.h"
#include "kit/kits/TouchHoldButton.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "kit/fpskit/BodyLocation.h"
#include "kit/fpskit/KitPhysics.h"
#include "kit/fpskit/WeaponPickup.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/ActorPose.h"
#include "scenes/ChapterScene.h"
#include "scenes/RagdollPose.h"
#include "scenes/ViewModelMotion.h"
#include "kit/fpskit/NpcAnimator.h"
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

struct Chapter {
  engine::World w;
  explicit Chapter(int environment) {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.prefs().SetInt("SelectedEnvironment", environment);
    w.LoadScene(scenes::ChapterScene::sceneName(environment));
    w.StepFrames(3);
  }
  std::set<std::string> emptyReferences() {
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
};

}  // namespace

TEST(ChapterWiring, OnlyTheReferencesNoChapterUsesAreLeftEmpty) {
  // Each one is empty on purpose: the chapters have no sky material, no level-list controller, no
  // nearest-enemy turners, and the kit finds the rest itself when they are empty.
  const std::set<std::string> unused = {
      "OnObjectives.footsteps",               // found when the objectives start (after the cut-scene)
      "MyNPCWaveManager.EnvironmentSkybox",   // the default sky
      "CustomCharacterController.closestEnemy",  // no nearest-enemy search is bound in the chapters
      "RocketLauncher.touchControls",         // the scene's controls, found on first use
      "PickupCoins.player",                   // looked up at start, not used further
      "BulletsAllpickup.weapon",              // the weapon in hand, taken at pick-up
      "Bot.target", "Npc.target",             // whom they fight, found while playing
      "Npc.deadBodyTemplate",                 // bodies turn into ragdolls, which the mission counts on
      "Footsteps.terrain",                    // the arenas are boxes, no terrain
      "Weapon.grenadeTemplate",               // only the grenade weapon throws one
      "Weapons.weaponOrder",                  // element 0: weapon numbers start at 1
      "ShowScore.GunScore", "ShowScore.MenuScore",  // read by nothing; the mission shows its level score
      "RXIAPButton._priceTxt",                // the mission's buy buttons show no price (optional)
      "cashPlusButton.cashText",              // the store's unlock buttons are no cash counters
      "cashPlusButton.popup_confirmation",    // no counter closes a popup
      // The end panels have no resume, next, slider or offer entries; the pause panel's resume and
      // every next are the outcome's own operations (the pause panel is checked below).
      "GamePlayPanel.resumeBtn", "GamePlayPanel.nextBtn", "GamePlayPanel.SmoothMouseSlider",
      "GamePlayPanel.TouchPadFar", "GamePlayPanel.UnlockAllBtn", "GamePlayPanel.UnlockGunsBtn",
  };
  for (int e = 0; e < 6; ++e) {
    Chapter c(e);
    ASSERT_TRUE(c.w.lastLoadErrors().empty()) << c.w.lastLoadErrors().front();
    std::set<std::string> left = c.emptyReferences();
    std::set<std::string> unexpected;
    std::set_difference(left.begin(), left.end(), unused.begin(), unused.end(), std::inserter(unexpected, unexpected.end()));
    std::string list;
    for (auto& s : unexpected) list += "\n  " + s;
    EXPECT_TRUE(unexpected.empty()) << "chapter " << e + 1 << " leaves empty:" << list;
  }
}

TEST(ChapterWiring, ThePausePanelCarriesTheLookSmoothingAndTheOfferEntries) {
  Chapter c(0);
  game::GamePlayPanel* pause = nullptr;
  for (auto* gp : c.w.FindObjectsOfType<game::GamePlayPanel>(true))
    if (gp->gameObject().name == "PausePanel") pause = gp;
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->SmoothMouseSlider);
  EXPECT_TRUE(pause->TouchPadFar);
  EXPECT_TRUE(pause->UnlockAllBtn);
  EXPECT_TRUE(pause->UnlockGunsBtn);
}

TEST(ChapterWiring, EveryButtonIsBoundOnceWhenItsPanelShows) {
  // Buttons that are no UI action: the controls a finger holds (fire, jump, crouch, reload, zoom,
  // grenade) are touch controls the kit reads. The store screen's buttons carry two actions (its
  // own and the purchase's); it is checked with the store.
  auto unbound = [](const engine::ui::Button& b) { return b.GetComponent<kits::TouchHoldButton>() != nullptr; };
  for (int e = 0; e < 6; ++e) {
    Chapter c(e);
    // Panels bind part of their buttons when they first start.
    for (auto* gp : c.w.FindObjectsOfType<game::GamePlayPanel>(true)) gp->gameObject().SetActive(true);
    c.w.Step();
    int checked = 0;
    for (auto* b : c.w.FindObjectsOfType<engine::ui::Button>(true)) {
      const std::string& name = b->gameObject().name;
      if (b->gameObject().transform().root().gameObject().name == "InAppStoreCanvas") continue;
      std::size_t expected = unbound(*b) ? 0 : 1;
      EXPECT_EQ(b->onClick.listenerCount(), expected) << "chapter " << e + 1 << " button " << name;
      ++checked;
    }
    EXPECT_GT(checked, 17 + 5 + 10) << "the weapon, star and panel buttons";
  }
}

TEST(ChapterWiring, TagsAndLayersAreTheOnesTheCodeTestsFor) {
  Chapter c(0);
  const int shotMask = fpskit::KitPhysics::kPlayerShotMask;
  auto inShotView = [&](const engine::GameObject& g) { return (shotMask >> g.layer) & 1; };
  // The player controller's contact tags; each trigger volume stays out of the crosshair's ray.
  struct TagCase {
    const char* tag;
    bool trigger;
  } tags[] = {{"pickupcoins", true}, {"pickupbullets", true}, {"pickuphealthkit", true}, {"Flag", true}, {"Door", false}};
  for (const auto& t : tags) {
    int found = 0;
    c.w.forEachObject(true, [&](engine::GameObject& g) {
      if (!g.CompareTag(t.tag)) return true;
      ++found;
      if (t.trigger) {
        EXPECT_FALSE(inShotView(g)) << t.tag << " " << g.name << " blocks the crosshair's ray";
      } else {
        EXPECT_TRUE(g.GetComponent<engine::Animator>()) << "door " << g.name << " has nothing to open it";
      }
      return true;
    });
    EXPECT_GT(found, 0) << t.tag;
  }
  for (auto* pickup : c.w.FindObjectsOfType<fpskit::WeaponPickup>(true))
    EXPECT_FALSE(inShotView(pickup->gameObject())) << pickup->gameObject().name;

  // "Flesh" is an enemy's body: on every enemy template, on none of the companions.
  auto& director = game::MyNPCWaveManager::instance.get();
  ASSERT_TRUE(director);
  auto fleshParts = [](engine::GameObject& t) {
    int n = 0;
    for (int i = 0; i < t.transform().childCount(); ++i) {
      engine::GameObject& part = t.transform().GetChild(i)->gameObject();
      if (part.GetComponent<fpskit::BodyLocation>() && part.CompareTag("Flesh") &&
          part.layer == fpskit::KitPhysics::kNpcLayer)
        ++n;
    }
    return n;
  };
  for (auto& t : director->typesOfNPC) EXPECT_EQ(fleshParts(*t), 2) << t->name;
  for (auto& t : director->teamMembers) EXPECT_EQ(fleshParts(*t), 0) << t->name;

  engine::GameObject* player = c.w.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->layer, fpskit::KitPhysics::kPlayerLayer);
  EXPECT_NE(c.w.FindWithTag("MainCamera"), nullptr);
}

TEST(ChapterWiring, HeadlessNothingIsPosedThatOnlyShows) {
  Chapter c(0);
  EXPECT_FALSE(c.w.app().drawing);
  EXPECT_TRUE(c.w.FindObjectsOfType<scenes::ActorPose>(true).empty()) << "limbs are posed only where they are drawn";
  EXPECT_TRUE(c.w.FindObjectsOfType<scenes::ViewModelMotion>(true).empty());
  EXPECT_TRUE(c.w.FindObjectsOfType<fpskit::NpcAnimator>(true).empty()) << "no animator parameters written for nobody";
  EXPECT_FALSE(c.w.FindObjectsOfType<scenes::RagdollPose>(true).empty()) << "the body still falls where the game reads it";
}
