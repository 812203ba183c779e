// The HUD portrait's bust follows the companion the mission fields.
#include "scenes/CompanionPortrait.h"

#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/ModelView.h"
#include "platform/engine/ui/UiClick.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/ChapterScene.h"
#include "scenes/SceneRegistry.h"

namespace {

// Starts the first chapter with member 0 and then member 2 stored as the choice, closes the
// objectives panel by a click, and checks that only the chosen bust is active in the HUD's live
// view. The choice must be stored before the scene loads, and the portrait is looked up only after
// the click, once the HUD is showing.
TEST(CompanionPortrait, TheBustShownIsTheEquippedMembersAndTheWorldCameraNeverSeesIt) {
  for (int member : {0, 2}) {
    SCOPED_TRACE(member);
    engine::World w;
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    scenes::SceneRegistry::registerBuildList(w);
    w.prefs().SetInt("SelectedEnvironment", 0);
    w.prefs().SetInt("TeamMember", member);
    w.LoadScene(scenes::ChapterScene::sceneName(0));
    w.Step();
    // Into the play: the HUD shows once the objectives are closed.
    engine::GameObject* ok = w.FindIncludingInactive("Panels/ObjectivePanel/OkButton");
    ASSERT_NE(ok, nullptr);
    // The wait is capped at 600 frames so that a button that never becomes active cannot hang the
    // test.
    for (int i = 0; i < 600 && !ok->activeInHierarchy(); ++i) w.Step();
    ASSERT_EQ(engine::ui::Click(*ok), engine::ui::ClickResult::Clicked);
    w.StepFrames(3);
    auto* portrait = w.FindObjectOfType<scenes::CompanionPortrait>();
    // The lambda runs only when the check fails, and then prints the whole log to show why no
    // portrait was built.
    ASSERT_NE(portrait, nullptr) << [&] {
      std::string s;
      for (auto& l : w.log().lines()) s += l.text + "\n";
      return s;
    }();
    auto* view = portrait->GetComponent<engine::ui::ModelView>();
    ASSERT_NE(view, nullptr) << "the portrait is a live view";
    ASSERT_EQ(portrait->busts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(portrait->busts[std::size_t(i)]->activeSelf(), i == member) << "bust " << i;
      EXPECT_EQ(portrait->busts[std::size_t(i)]->layer, engine::ui::ModelView::kLayer) << "out of the world camera's sight";
    }
    EXPECT_EQ(view->model.get(), &portrait->busts[0]->transform().parent()->gameObject()) << "the view shows the busts";
  }
}

}  // namespace
