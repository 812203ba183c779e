// Screen layouts from data/ui/: a bad field stops the load with one line naming file and field,
// a layout places, stretches and gives roles as written, and every shipped layout names only
// widgets its scenes build.
#include "scenes/UiLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/ParsedFileCache.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneRegistry.h"
#include "scenes/UiFactory.h"

namespace {

std::string writeTemp(const std::string& body) {
  // The name comes from a hash of the text, so cases with different bodies get files of their own.
  // The caller removes the file.
  std::string path = ::testing::TempDir() + "/layout_" + std::to_string(std::hash<std::string>{}(body)) + ".json";
  // The stream is a temporary, closed at the end of the statement, so the file is complete when
  // the path is returned.
  std::ofstream(path) << body;
  return path;
}

// Both pointers refer to string literals, which last for the whole run, so the registered cases
// may hold them without copying.
struct BadCase {
  const char* body;
  const char* error;  // after "<file>: "
};

// Adds nothing of its own: it carries the parameter type and gives the cases a suite name apart
// from the plain UiLayout tests.
class UiLayoutBadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(UiLayoutBadFiles, OneLineNamesTheField) {
  std::string path = writeTemp(GetParam().body);
  scenes::UiLayout l;
  std::string error;
  EXPECT_FALSE(scenes::UiLayout::load(path, l, error));
  EXPECT_EQ(error, path + ": " + GetParam().error);
  std::remove(path.c_str());
}

// The size rule depends on the anchor. Without a stretching anchor a width of 0 is refused, while
// topStretch takes its width from the parent, so there only the height of -10 is at fault. A path
// used twice is reported at the second use, widgets[1].
INSTANTIATE_TEST_SUITE_P(
    Fields, UiLayoutBadFiles,
    ::testing::Values(
        BadCase{"[]", "must be a JSON object"},
        BadCase{R"({"widgets": []})", "widgets: needs at least 1 entry (has 0)"},
        BadCase{R"({"widgets": [{"anchor": "top"}]})", "widgets[0].path: is missing"},
        BadCase{R"({"widgets": [{"path": "A", "anchor": "middle"}]})",
                "widgets[0].anchor: must be one of bottomLeft, bottom, bottomRight, left, center, right, topLeft, top, topRight, stretch, topStretch, bottomStretch"},
        BadCase{R"({"widgets": [{"path": "A", "at": [1]}]})", "widgets[0].at: must be [x, y]"},
        BadCase{R"({"widgets": [{"path": "A", "size": [0, 40]}]})", "widgets[0].size: must be from 1 to 4000"},
        BadCase{R"({"widgets": [{"path": "A", "anchor": "topStretch", "size": [0, -10]}]})",
                "widgets[0].size: must be at least 1 across the axis the anchor does not stretch"},
        BadCase{R"({"widgets": [{"path": "A", "fontSize": 500}]})", "widgets[0].fontSize: must be from 6 to 200 (is 500)"},
        BadCase{R"({"widgets": [{"path": "A", "role": "popup"}]})", "widgets[0].role: must be \"screen\", \"dialog\" or \"overlay\""},
        BadCase{R"({"widgets": [{"path": "A", "stacks": 1}]})", "widgets[0].stacks: must be true or false"},
        BadCase{R"({"widgets": [{"path": "A", "colour": [1, 1, 1]}]})",
                "widgets[0].colour: is not a layout field (path, anchor, at, size, fontSize, align, role, stacks)"},
        BadCase{R"({"widgets": [{"path": "A"}, {"path": "A"}]})", "widgets[1].path: \"A\" is placed twice"}));

// Every scene build reads its layouts again: the same text is parsed once per process, and a
// file changed in between is read and checked afresh.
TEST(UiLayout, TheSameTextIsParsedOnceAndAChangedFileAgain) {
  // The cache belongs to the process and other tests load layouts too, so the parse counts below
  // need an empty start.
  engine::ParsedFileCache<scenes::UiLayout>::clear();
  const std::string path = ::testing::TempDir() + "/layout_reread.json";
  std::ofstream(path) << R"({"widgets": [{"path": "A", "at": [1, 2]}]})";
  scenes::UiLayout l;
  std::string error;
  ASSERT_TRUE(scenes::UiLayout::load(path, l, error)) << error;
  ASSERT_TRUE(scenes::UiLayout::load(path, l, error)) << error;
  EXPECT_EQ(engine::ParsedFileCache<scenes::UiLayout>::parses(), 1);
  ASSERT_EQ(l.widgets.size(), 1u);
  EXPECT_EQ(l.widgets[0].at->y, 2);
  // Same path, new text: a cache that went by the path alone would hand back the earlier layout
  // and miss the 9000, which lies beyond the limit of 4000.
  std::ofstream(path) << R"({"widgets": [{"path": "A", "at": [1, 9000]}]})";
  EXPECT_FALSE(scenes::UiLayout::load(path, l, error));
  EXPECT_EQ(error, path + ": widgets[0].at: must be from -4000 to 4000");
  std::ofstream(path) << R"({"widgets": [{"path": "B"}]})";
  ASSERT_TRUE(scenes::UiLayout::load(path, l, error)) << error;
  EXPECT_EQ(l.widgets[0].path, "B");
  // One parse for the first text, which was loaded twice, one for the refused text and one for the
  // last. A load that fails its checks counts as well.
  EXPECT_EQ(engine::ParsedFileCache<scenes::UiLayout>::parses(), 3);
  std::remove(path.c_str());
}

TEST(UiLayout, PlacesStretchesAndGivesRolesAndReportsWhatItDidNotFind) {
  engine::World w;
  engine::GameObject& canvas = scenes::UiFactory::canvas(w, "Canvas");
  // The rectangles given to the factory are only starting values; the layout applied below
  // replaces them for Screen, Title and Bar.
  engine::GameObject& screen = scenes::UiFactory::panel(w, canvas, "Screen", {640, 360, 1000, 500}, true, false);
  auto& title = scenes::UiFactory::text(w, screen, "Title", {500, 450, 300, 40}, "HELLO", 20);
  engine::GameObject& bar = scenes::UiFactory::panel(w, canvas, "Bar", {640, 680, 1280, 80}, true, false);
  std::string path = writeTemp(R"({"widgets": [
      {"path": "Canvas/Bar", "anchor": "topStretch", "at": [0, -40], "size": [0, 80]},
      {"path": "Canvas/Screen", "anchor": "stretch", "size": [-40, -40], "role": "screen"},
      {"path": "Canvas/Screen/Title", "anchor": "topRight", "at": [-160, -30], "size": [300, 40], "fontSize": 32, "align": "middleRight"},
      {"path": "Canvas/Nothing", "role": "dialog"}]})");
  scenes::UiLayout l;
  std::string error;
  ASSERT_TRUE(scenes::UiLayout::load(path, l, error)) << error;
  // A path without a widget is returned and does not stop the rest: the other three entries are
  // placed, as the checks below show.
  EXPECT_EQ(l.apply(w), std::vector<std::string>{"Canvas/Nothing"});
  // Set after apply(), so the rectangles must follow from the anchors and the present screen, not
  // from the size at the time of applying. The scale is 1080 / 720 = 1.5, and 2340 / 1.5 = 1560.
  w.app().screenWidth = 2340;
  w.app().screenHeight = 1080;  // a canvas of 1560 x 720
  // With a stretch anchor the size is added to the parent's: 1560 - 40 = 1520 and 720 - 40 = 680,
  // centred, which leaves a margin of 20 on each side.
  EXPECT_EQ(screen.GetComponent<engine::ui::RectTransform>()->canvasRect(), (engine::ui::Rect{20, 20, 1520, 680}));
  // Measured from Screen's top right corner at (1540, 700), with y upwards. The offset puts the
  // centre at (1380, 670), and half of 300 x 40 off that gives the lower left corner (1230, 650).
  EXPECT_EQ(title.GetComponent<engine::ui::RectTransform>()->canvasRect(), (engine::ui::Rect{1230, 650, 300, 40}));
  // The width is the parent's 1560 plus 0. The centre lies 40 below the top at 680, so a height of
  // 80 starts at 640 and ends at the top edge, 720.
  EXPECT_EQ(bar.GetComponent<engine::ui::RectTransform>()->canvasRect(), (engine::ui::Rect{0, 640, 1560, 80}))
      << "a bar along the top reaches both edges of a wide screen";
  EXPECT_EQ(title.fontSize, 32);
  EXPECT_EQ(title.alignment, engine::ui::TextAnchor::MiddleRight);
  auto* backdrop = screen.GetComponent<engine::ui::Backdrop>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->color.a, 1) << "a screen hides what is behind it";
  std::remove(path.c_str());
}

TEST(UiLayout, EveryShippedLayoutIsSoundAndNamesOnlyWidgetsItsScenesBuild) {
  // The check returns its complaint as text, so an empty string means that no layout was refused.
  EXPECT_EQ(scenes::UiLayout::checkAll(), "");
  engine::World w;
  w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  scenes::SceneRegistry::registerBuildList(w);
  for (const char* scene : {"MainMenu", "Chapter_1", "Chapter_6", "GamePlay"}) {
    w.LoadScene(scene);
    w.StepFrames(2);
  }
  // One world loads all the scenes above, so its log covers them together. The search goes by
  // wording: the log line for an unmatched path has to keep the words "no widget" for this check
  // to see it.
  for (const auto& line : w.log().lines()) EXPECT_EQ(line.text.find("no widget"), std::string::npos) << line.text;
}

}  // namespace
