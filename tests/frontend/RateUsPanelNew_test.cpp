// The star-rating dialog: high ratings go to the store page, every tap continues the
// level-complete sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/RateUsPanelNew.h"
#include "mission/GameStat.h"
#include "platform/engine/World.h"

namespace {

using Strings = std::vector<std::string>;

// The rating dialog beside the mission outcome whose complete panel it leads to.
struct DialogRig {
  // Wires the dialog and the mission outcome to each other. Star lists, buttons and panels are set
  // by hand here, so a new field that the dialog needs has to be filled in this constructor as
  // well.
  explicit DialogRig(engine::World& world) : w(world) {
    w.app().identifier = "com.studio.fpsgame";
    engine::World::BuildScope scope(w);
    outcome = &w.CreateGameObject("Outcome").AddComponent<game::GameStat>();
    complete = &w.CreateGameObject("CompletePanel");
    // Starts hidden, so a test that later finds it active knows the sequence got as far as the
    // complete panel.
    complete->SetActive(false);
    outcome->CompletePanel = complete;
    dialog = &w.CreateGameObject("RateUsPanel");
    outcome->RateUsPanel = dialog;
    rate = &dialog->AddComponent<game::RateUsPanelNew>();
    // Entry i of both lists belongs to the same star. With five pairs the valid indices for
    // Check_Star_Count are 0 to 4, which makes 5 the first index out of range.
    for (int i = 0; i < 5; ++i) {
      rate->hollowStars.emplace_back(&w.CreateGameObject("Hollow" + std::to_string(i), &dialog->transform()));
      rate->fillStars.emplace_back(&w.CreateGameObject("Fill" + std::to_string(i), &dialog->transform()));
    }
    yes = &w.CreateGameObject("Yes", &dialog->transform());
    no = &w.CreateGameObject("No", &dialog->transform());
    yes->SetActive(false);
    no->SetActive(false);
    rate->yesBTN = yes;
    rate->noBTN = no;
  }
  // Counts by each star's own active flag, not by its parents' state, so the number stays readable
  // after a rating has closed the dialog above the stars.
  int filled() const {
    int n = 0;
    for (auto& s : rate->fillStars) n += s->activeSelf() ? 1 : 0;
    return n;
  }

  engine::World& w;
  game::GameStat* outcome;
  engine::GameObject* complete;
  engine::GameObject* dialog;
  game::RateUsPanelNew* rate;
  engine::GameObject *yes, *no;
};

class RateUsPanelNewTest : public ::testing::Test {
 protected:
  engine::World w;
  // Members are built in declaration order: the rig keeps a reference to w and builds objects in
  // it, and rate copies a pointer out of the rig. Reordering these three would read members not
  // yet constructed.
  DialogRig rig{w};
  game::RateUsPanelNew* rate = rig.rate;
};

// The rig leaves the filled stars as they were created and does not hide them, so the count of 0
// comes from the component itself.
TEST_F(RateUsPanelNewTest, FilledStarsStartHidden) {
  w.Step();
  EXPECT_EQ(rig.filled(), 0);
  for (auto& s : rate->hollowStars) EXPECT_TRUE(s->activeSelf());
}

// The index is zero-based: star 2 fills 3 stars and sets totalStars to 3. The store opens from
// index 3, a rating of four, upwards.
TEST(RateUsPanelNewCases, EachStarFillsUpToItselfAndOnlyHighRatingsOpenTheStore) {
  struct Case {
    int star;
    int filled;
    bool closes;
    bool opensStore;
  } cases[] = {
      {0, 1, true, false}, {1, 2, true, false}, {2, 3, true, false},
      {3, 4, true, true},  {4, 5, true, true},
      {5, 0, false, false}, {-1, 0, false, false},  // not a star: only the sequence goes on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("star " + std::to_string(c.star));
    // A fresh world for each row, because opened links, filled stars and the closed dialog would
    // otherwise carry over into the next rating.
    engine::World w;
    DialogRig rig(w);
    w.Step();
    rig.rate->Check_Star_Count(c.star);
    EXPECT_EQ(rig.filled(), c.filled);
    EXPECT_EQ(rig.rate->totalStars, c.filled);
    EXPECT_EQ(rig.dialog->activeSelf(), !c.closes);
    EXPECT_EQ(rig.yes->activeSelf(), c.filled > 0);
    // Comparing the whole list checks the address and also that it was opened exactly once.
    if (c.opensStore)
      EXPECT_EQ(w.app().openedUrls, Strings{"market://details?id=com.studio.fpsgame"});
    else
      EXPECT_TRUE(w.app().openedUrls.empty());
    // The level-complete panel follows 2 s later in every case.
    w.StepSeconds(1.9);
    EXPECT_FALSE(rig.complete->activeSelf());
    // 1.9 s + 0.2 s = 2.1 s, so the 2 s mark falls between the two checks with 0.1 s to spare on
    // either side.
    w.StepSeconds(0.2);
    EXPECT_TRUE(rig.complete->activeSelf());
  }
}

// A configured host gives an https address, an empty one the market scheme. In both forms the
// identifier is percent-encoded: the space becomes %20, & becomes %26 and = becomes %3D, so it
// cannot split into further query parameters.
TEST(RateUsPanelNewCases, StorePageIsTheDetailsPageOfTheConfiguredHost) {
  struct Case { const char* host; const char* identifier; const char* url; };
  const Case cases[] = {
      {"apps.store.example", "com.studio.fpsgame", "https://apps.store.example/store/apps/details?id=com.studio.fpsgame"},
      {"apps.store.example", "com.studio.fps game&x=1",
       "https://apps.store.example/store/apps/details?id=com.studio.fps%20game%26x%3D1"},
      {"", "com.studio.fps game&x=1", "market://details?id=com.studio.fps%20game%26x%3D1"},  // no host configured
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::World w;
    DialogRig rig(w);
    w.app().identifier = c.identifier;
    rig.rate->storeHost = c.host;
    w.Step();
    rig.rate->SendEmail_Or_Open_PlayStore();
    EXPECT_EQ(w.app().openedUrls, Strings{c.url});
    // Emptied so that the next comparison sees just what the star tap opens, not the page opened
    // by the direct call.
    w.app().openedUrls.clear();
    rig.rate->Check_Star_Count(4);  // the fifth star opens the same page
    EXPECT_EQ(w.app().openedUrls, Strings{c.url});
  }
}

// Nothing is encoded on the way: the %20 in the subject does not become %2520, and the space in
// the body stays a space. This differs from the store page, which escapes its identifier.
TEST_F(RateUsPanelNewTest, FeedbackMailJoinsTheConfiguredValuesAsTheyAre) {
  rate->email = "feedback@studio.example";
  rate->subject = "Rate%20us";
  rate->body = "Hi team";
  w.Step();
  rate->SendEmail();
  EXPECT_EQ(w.app().openedUrls, Strings{"mailto:feedback@studio.example?subject=Rate%20us&body=Hi team"});
}

// Here the component has no outcome, no star lists and no buttons, and no frame has run before the
// tap. The rating still counts to 5 and still opens one page, so none of those may be needed to
// get there.
TEST(RateUsPanelNewAlone, WithoutTheOutcomeATapOnlyClosesTheDialog) {
  engine::World w;
  auto& dialog = w.CreateGameObject("RateUsPanel");
  auto& rate = dialog.AddComponent<game::RateUsPanelNew>();
  rate.Check_Star_Count(4);
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(w.app().openedUrls.size(), 1u);
  EXPECT_EQ(rate.totalStars, 5);
}

}  // namespace
