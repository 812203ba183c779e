// The driver's address forms resolved against the smoke scene.
#include <gtest/gtest.h>

#include <string>

#include "driver/Address.h"
#include "driver/FieldAccess.h"
#include "driver/SmokeProbe.h"
#include "driver/SmokeScene.h"
#include "platform/engine/World.h"

using driver::Address;
using driver::FieldAccess;

namespace {

// Resolves textual addresses such as Canvas/Panel or @SmokeProbe.targets[1] against a small built
// scene, and reads, writes and dumps the fields they lead to. SetUp registers two scenes, loads
// the first and steps the world once, so a test starts with its objects in place. An address
// passes through two stages, parsing and then lookup in the world, and the expected strings keep
// the failures of the two apart. Writes and dumps go to the probe component directly through
// FieldAccess, by field path without an address. The expected texts are compared whole, so
// rewording an error message breaks the tables here.
class AddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.RegisterScene(0, "Smoke", [](engine::World& world) { driver::SmokeScene::build(world, "Next"); });
    // No test starts in this scene; it is registered so that a later load by name has somewhere to
    // go.
    w.RegisterScene(1, "Next", &driver::SmokeScene::buildNext);
    w.LoadScene(0);
    w.Step();
  }
  // The path of the object `text` resolves to, or "error: ..." when it does not.
  std::string resolve(const std::string& text) {
    std::string err;
    auto a = Address::parse(text, err);
    // The prefix tells which stage refused the text: "malformed: " means the form itself is wrong,
    // whatever the scene holds, and "error: " below means a well-formed address found no object.
    if (!a) return "malformed: " + err;
    engine::GameObject* g = a->resolveObject(w, err);
    return g ? FieldAccess::objectPath(*g) : "error: " + err;
  }
  // gtest builds a new fixture for each test, so objects destroyed or fields written in one test
  // do not reach the next.
  engine::World w;
};

// Indexes count from zero: targets has two elements, so [1] gives Targets/B and [2] is the first
// one out of range. A missing class is reported before its field is looked at, which is why
// @Missing and @Missing.field give the same message.
TEST_F(AddressTest, ResolvesEachFormToItsObject) {
  struct Case {
    const char* address;
    const char* want;
  } cases[] = {
      {"Canvas", "Canvas"},
      {"Canvas/PlayButton/Label", "Canvas/PlayButton/Label"},
      {"Canvas/Panel", "Canvas/Panel"},                  // inactive, still found
      {"Canvas/Panel/CloseButton", "Canvas/Panel/CloseButton"},  // below an inactive object
      {"Services", "Services"},                          // survives loads
      {"@SmokeProbe", "Probe"},
      {"@SmokeProbe.panel", "Canvas/Panel"},             // a GameObject reference
      {"@SmokeProbe.counterText", "Canvas/Counter"},     // a component reference: its object
      {"@SmokeProbe.targets[1]", "Targets/B"},
      {"Canvas/Nope", "error: no object at Canvas/Nope"},
      {"Nope/Title", "error: no object at Nope/Title"},
      {"@Missing", "error: no live Missing"},
      {"@Missing.field", "error: no live Missing"},
      {"@SmokeProbe.nothing", "error: no field nothing on SmokeProbe"},
      {"@SmokeProbe.clicks", "error: @SmokeProbe.clicks is an int (0), not an object"},
      {"@SmokeProbe.playerName", "error: @SmokeProbe.playerName is a text (\"\"), not an object"},
      {"@SmokeProbe.targets[2]", "error: targets[2]: index out of range (size 2)"},
      {"@SmokeProbe.targets", "error: @SmokeProbe.targets is an array ([2 elements]), not an object"},
      {"Canvas//Title", "malformed: bad address \"Canvas//Title\": empty name in path"},
      {"Canvas/", "malformed: bad address \"Canvas/\": empty name in path"},
      {"@", "malformed: bad address \"@\": expected @Class, @Class.field or @Class.field[i]"},
      {"@Probe.list[x]", "malformed: bad address \"@Probe.list[x]\": expected @Class.field or @Class.field[i]"},
      {"@Probe.", "malformed: bad address \"@Probe.\": expected @Class.field or @Class.field[i]"},
  };
  for (auto& c : cases) EXPECT_EQ(resolve(c.address), c.want) << c.address;
}

// A value field has no object to resolve to, so these go through readField. An element index and a
// dotted step into a nested record both work: scores[2] is the third score, 30.
TEST_F(AddressTest, ValueFieldsReadThroughTheAddress) {
  std::string err;
  auto v = Address::parse("@SmokeProbe.scores[2]", err)->readField(w, err);
  ASSERT_TRUE(v) << err;
  EXPECT_EQ(v->kind, driver::FieldValue::Kind::Int);
  EXPECT_EQ(v->i, 30);
  auto rec = Address::parse("@SmokeProbe.limits.minVolume", err)->readField(w, err);
  ASSERT_TRUE(rec) << err;
  EXPECT_FLOAT_EQ(rec->f, 0.1f);
}

TEST_F(AddressTest, InstancePrefersActiveObjectsAndFollowsDestruction) {
  // A second probe on an inactive object does not shadow the live one.
  engine::GameObject& off = w.CreateGameObject("Off");
  // Switched off before the probe is added, so the component never sat on an active object and
  // must still be found once the active one is gone.
  off.SetActive(false);
  off.AddComponent<driver::SmokeProbe>();
  EXPECT_EQ(resolve("@SmokeProbe"), "Probe");
  w.Destroy(w.FindIncludingInactive("Probe"));
  // The lookup is checked only after a step has followed the Destroy.
  w.Step();
  EXPECT_EQ(resolve("@SmokeProbe"), "Off");
  // This probe was added bare, without the references the scene's own probe has, so its panel is
  // null and the message says so instead of naming a missing field.
  EXPECT_EQ(resolve("@SmokeProbe.panel"), "error: @SmokeProbe.panel is null");
  // After a load, the old scene's objects are gone and the survivors remain.
  w.LoadScene("Next");
  w.Step();
  EXPECT_EQ(resolve("Canvas"), "error: no object at Canvas");
  EXPECT_EQ(resolve("NextRoot/Title"), "NextRoot/Title");
  EXPECT_EQ(resolve("Services"), "Services");
}

// Several live probes: #N counts them in the order a plain @Class looks (active objects first,
// then inactive ones); a path before @ picks the one on that object.
TEST_F(AddressTest, NumberOrPlaceChoosesAmongSeveralInstances) {
  engine::GameObject& second = w.CreateGameObject("Second");
  // Each added probe gets its own clicks value, so the number read back tells which instance was
  // chosen; the scene's probe keeps 0.
  second.AddComponent<driver::SmokeProbe>().clicks = 2;
  engine::GameObject& off = w.CreateGameObject("Off");
  off.AddComponent<driver::SmokeProbe>().clicks = 3;
  // The same component has two numbers: it is #4 among all the probes (0, 2, 3, 4) but #2 when the
  // path Off narrows the count to that object.
  off.AddComponent<driver::SmokeProbe>().clicks = 4;  // two on one object
  off.SetActive(false);
  w.Step();
  auto clicks = [&](const std::string& text) -> std::string {
    std::string err;
    // The field is appended here, so the malformed messages in the table quote the address with
    // .clicks at its end.
    auto a = Address::parse(text + ".clicks", err);
    if (!a) return "malformed: " + err;
    auto v = a->readField(w, err);
    return v ? FieldAccess::format(*v) : "error: " + err;
  };
  struct Case {
    const char* address;
    const char* want;
  } cases[] = {
      {"@SmokeProbe", "0"},
      {"@SmokeProbe#1", "0"},
      {"@SmokeProbe#2", "2"},
      {"@SmokeProbe#3", "3"},
      {"@SmokeProbe#4", "4"},
      {"@SmokeProbe#5", "error: only 4 live SmokeProbe, not #5"},
      {"Second@SmokeProbe", "2"},
      {"Off@SmokeProbe", "3"},
      {"Off@SmokeProbe#2", "4"},
      {"Off@SmokeProbe#3", "error: only 2 SmokeProbe on Off, not #3"},
      {"Canvas@SmokeProbe", "error: no SmokeProbe on Canvas"},
      {"Gone@SmokeProbe", "error: no object at Gone"},
      {"@Missing#2", "error: no live Missing"},
      {"@SmokeProbe#0", "malformed: bad address \"@SmokeProbe#0.clicks\": the instance number after # is 1 or more"},
      {"@SmokeProbe#", "malformed: bad address \"@SmokeProbe#.clicks\": the instance number after # is 1 or more"},
      {"@SmokeProbe#x", "malformed: bad address \"@SmokeProbe#x.clicks\": the instance number after # is 1 or more"},
      {"A//B@SmokeProbe", "malformed: bad address \"A//B@SmokeProbe.clicks\": empty name in path"},
  };
  for (auto& c : cases) EXPECT_EQ(clicks(c.address), c.want) << c.address;
  // Without a field, the numbered forms resolve to the object that carries the chosen instance.
  EXPECT_EQ(resolve("@SmokeProbe#2"), "Second");
  EXPECT_EQ(resolve("Off@SmokeProbe#2"), "Off");
}

// The rows run in order on one probe and build on each other: a refused write must leave the value
// of the row before, as "7.5" leaves clicks at 7. Reordering rows changes what readBack should
// hold.
TEST_F(AddressTest, FieldsWriteByKindAndDumpInReflectOrder) {
  auto* probe = w.FindIncludingInactive("Probe")->GetComponent<driver::SmokeProbe>();
  std::string err;
  struct Case {
    const char* path;
    const char* text;
    bool ok;
    const char* readBack;  // FieldAccess::format after the write (of `path`, or of scores[1] when
                           // `path` does not exist)
  } cases[] = {
      {"clicks", "7", true, "7"},
      {"clicks", "7.5", false, "7"},
      {"volume", "0.25", true, "0.25"},
      {"panelShown", "true", true, "true"},
      {"panelShown", "yes", false, "true"},
      {"playerName", "Ace", true, "\"Ace\""},
      {"scores[1]", "21", true, "21"},
      {"scores[3]", "1", false, "21"},
      {"limits.maxClicks", "9", true, "9"},
      {"banner", "Targets/A", true, "Targets/A"},
      {"banner", "null", true, "null"},
      {"counterText", "Targets/A", false, "Canvas/Counter"},  // no Text there
      {"counterText", "Canvas/Title", true, "Canvas/Title"},
  };
  for (auto& c : cases) {
    err.clear();
    EXPECT_EQ(FieldAccess::write(*probe, c.path, c.text, err), c.ok) << c.path << " = " << c.text << ": " << err;
    // scores[3] cannot be read back, so its neighbour is read instead, to show that the refused
    // write left the 21 of the row before alone.
    std::string path = std::string(c.path) == "scores[3]" ? "scores[1]" : c.path;
    auto v = FieldAccess::read(*probe, path, err);
    ASSERT_TRUE(v) << err;
    EXPECT_EQ(FieldAccess::format(*v), c.readBack) << c.path;
  }
  auto lines = FieldAccess::dump(*probe);
  // An assertion that stops the test, because the next lines index into the list.
  ASSERT_GE(lines.size(), 10u);
  // The order is checked on the first two lines only; the others are searched for anywhere. The
  // values are those the table's last successful writes left.
  EXPECT_EQ(lines[0], "counterText = Canvas/Title");
  EXPECT_EQ(lines[1], "panel = Canvas/Panel");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "limits.maxClicks = 9"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "scores[1] = 21"), lines.end());
  // An emptied array has no element lines to print, yet it must still show up in the dump as [].
  probe->targets.clear();
  lines = FieldAccess::dump(*probe);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "targets = []"), lines.end());
}

}  // namespace
