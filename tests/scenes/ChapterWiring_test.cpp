// What the chapter builder hands the game's components beyond the references (SceneWiring checks
// those): the pause panel's own entries, the tags and layers the code tests for, the buttons
// bound once each to the operation they stand for, and the small behaviours at work where the
// chapter places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/DestroyAfterSomeTime.h"
#include "actors/DestroyFadeImage.h"
#include "actors/RocketLauncher.h"
#include "actors/PickupCoins.h"
#include "hud/GamePlayPanel.h"
#include "kit/kits/TouchHoldButton.h"
#include "mission/CutSceneScript.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "kit/fpskit/Grenade.h"
#include "kit/fpskit/Weapon.h"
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

struct Chapter {
  engine::World w;
  explicit Chapter(int environment) {
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.prefs().SetInt("SelectedEnvironment", environment);
    w.LoadScene(scenes::ChapterScene::sceneName(environment));
    w.StepFrames(3);
  }
};

}  // namespace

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

TEST(ChapterWiring, PickupsTurnEvenPausedAndAMissileThatMeetsNothingIsGone) {
  Chapter c(0);
  auto coins = c.w.FindObjectsOfType<game::PickupCoins>(true);
  ASSERT_FALSE(coins.empty());
  engine::Transform& coin = coins.front()->transform();
  const engine::Quaternion before = coin.rotation();
  engine::Time::SetTimeScale(0);  // the objectives hold the game
  c.w.StepFrames(10);
  const engine::Quaternion after = coin.rotation();
  EXPECT_FALSE(before.x == after.x && before.y == after.y && before.z == after.z && before.w == after.w);

  // Straight up, away from everything: it is removed all the same, on the game's clock (kept
  // running here as once the objectives are closed).
  auto launchers = c.w.FindObjectsOfType<game::RocketLauncher>(true);
  ASSERT_FALSE(launchers.empty());
  engine::GameObject* tpl = launchers.front()->missile.get();
  ASSERT_NE(tpl, nullptr);
  engine::Ref<engine::GameObject> missile(&c.w.Instantiate(*tpl, {0, 200, 0}, engine::Quaternion::identity()));
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += c.w.time().deltaTime) {
      engine::Time::SetTimeScale(1);
      c.w.Step();
    }
  };
  run(9.5);
  EXPECT_TRUE(missile);
  run(1);
  EXPECT_FALSE(missile);
}

TEST(ChapterWiring, TheGameplayOpensThroughAFadeThatSwitchesItselfOffOnceClear) {
  // Level 1 plays its camera flight first; level 2 opens at once. Either way the fade shows
  // black when the gameplay opens and clears on the real clock, the objectives' pause or not.
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.prefs().SetInt("SelectedEnvironment", 0);
    w.prefs().SetInt("0Level_Num", level);
    w.LoadScene(scenes::ChapterScene::sceneName(0));
    w.StepFrames(3);
    auto* cut = w.FindObjectOfType<game::CutSceneScript>(true);
    ASSERT_NE(cut, nullptr);
    engine::GameObject* fade = cut->FadeImage2.get();
    ASSERT_NE(fade, nullptr);
    auto* image = fade->GetComponent<engine::ui::Image>();
    auto* watcher = fade->GetComponent<game::DestroyFadeImage>();
    ASSERT_TRUE(image && watcher);
    EXPECT_FALSE(image->raycastTarget) << "taps pass through";
    if (level == 0) {
      EXPECT_FALSE(fade->activeSelf()) << "not during the flight";
      w.StepSeconds(cut->CutTime);
    }
    ASSERT_TRUE(fade->activeInHierarchy());
    EXPECT_GT(image->color.a, 0.8f) << "black as the gameplay opens";
    engine::Time::SetTimeScale(0);  // the objectives hold the game
    w.StepSeconds(0.25);
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.8f) << "clearing";
    w.StepSeconds(0.35);
    EXPECT_FALSE(fade->activeSelf()) << "switched off once clear";
    EXPECT_FALSE(watcher->flag);
    engine::Time::SetTimeScale(1);
  }
}

TEST(ChapterWiring, AGrenadeBlastShowsWhereItWentOffAndIsGoneOnceSpent) {
  Chapter c(0);
  engine::GameObject* tpl = nullptr;
  for (auto* wp : c.w.FindObjectsOfType<fpskit::Weapon>(true))
    if (wp->grenadeTemplate) tpl = wp->grenadeTemplate.get();
  ASSERT_NE(tpl, nullptr);
  engine::GameObject& grenade = c.w.Instantiate(*tpl, {0, 60, 0}, engine::Quaternion::identity());
  grenade.GetComponent<fpskit::Grenade>()->launch({0, 0, 0});
  auto run = [&](double seconds, float scale) {
    for (double t = 0; t < seconds; t += c.w.time().unscaledDeltaTime) {
      engine::Time::SetTimeScale(scale);
      c.w.Step();
    }
  };
  auto blasts = [&] { return c.w.FindObjectsOfType<game::DestroyAfterSomeTime>(); };
  run(2.8, 1);
  EXPECT_TRUE(blasts().empty()) << "nothing before the fuse burns down";
  run(0.4, 1);
  ASSERT_EQ(blasts().size(), 1u);
  engine::Ref<engine::GameObject> blast(&blasts()[0]->gameObject());
  auto* effect = blast->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->isAlive());
  EXPECT_LT(blast->transform().position().y, 60.0f) << "where the grenade had fallen to";
  run(5, 0);  // paused: the spent effect waits with the game
  EXPECT_TRUE(blast);
  run(2, 1);
  EXPECT_FALSE(blast) << "removed once spent";
}
