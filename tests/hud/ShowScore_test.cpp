// The score texts of a results layout stay with their copy when the layout is instantiated.
#include <gtest/gtest.h>

#include "hud/ShowScore.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"

namespace {

// Instantiating must redirect references that point inside the template to the matching objects in
// the copy. If the pointers were copied as they are, the new layout would write its scores into
// the template's texts.
TEST(ShowScoreTest, CopiedLayoutPointsAtItsOwnTexts) {
  engine::World w;
  auto& tpl = w.CreateTemplate("Results");
  auto& score = tpl.AddComponent<game::ShowScore>();
  engine::ui::Text* texts[3];
  const char* names[3] = {"Menu", "Level", "Gun"};
  for (int i = 0; i < 3; ++i)
    texts[i] = &w.CreateGameObject(names[i], &tpl.transform()).AddComponent<engine::ui::Text>();
  score.MenuScore = texts[0];
  score.LevelScore = texts[1];
  score.GunScore = texts[2];

  auto& copy = w.Instantiate(tpl);
  auto* copied = copy.GetComponent<game::ShowScore>();
  ASSERT_NE(copied, nullptr);
  engine::ui::Text* got[3] = {copied->MenuScore.get(), copied->LevelScore.get(), copied->GunScore.get()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(got[i], nullptr) << names[i];
    // The same name with a different address means the matching text of the copy; the parent check
    // below confirms that it hangs under the new layout.
    EXPECT_NE(got[i], texts[i]) << names[i];
    EXPECT_EQ(got[i]->gameObject().name, names[i]);
    EXPECT_EQ(&got[i]->gameObject().transform().parent()->gameObject(), &copy);
  }
}

}  // namespace
