/*
 * Checks how an InputField shortens text and what it reports about it. CutToLimit is tested alone
 * as a plain string function, then a typed entry is followed through the cut, the stored text, the
 * linked label and the two events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiClick.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(UiInputField, LimitCountsCharactersNotBytes) {
  struct Case { const char* in; int limit; const char* out; };
  // A limit of zero or less means no limit, and a text shorter than the limit comes back whole.
  const Case cases[] = {
      {"abcdef", 0, "abcdef"},
      {"abcdef", 4, "abcd"},
      {"abc", 4, "abc"},
      {"h\xC3\xA9llo", 2, "h\xC3\xA9"},             // é is two bytes, one character
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, "\xE2\x82\xAC\xE2\x82\xAC"},  // euro signs
      {"abc", -3, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputField::CutToLimit(c.in, c.limit), c.out) << c.in << " / " << c.limit;
}

TEST(UiInputField, TypedEntryIsCutThenChangedThenEnded) {
  World w;
  GameObject& go = w.CreateGameObject("Name");
  auto& label = w.CreateGameObject("Label").AddComponent<Text>();
  auto& f = go.AddComponent<InputField>();
  f.characterLimit = 5;
  // The field writes the text after the cut into this label, so both must read the same.
  f.textComponent = label;
  std::vector<std::string> seen;
  f.onValueChanged.AddListener([&](const std::string& t) { seen.push_back("change:" + t); });
  f.onEndEdit.AddListener([&](const std::string& t) { seen.push_back("end:" + t); });

  ASSERT_EQ(Type(go, "Commander"), InputResult::Applied);
  EXPECT_EQ(f.text(), "Comma");
  EXPECT_EQ(label.text, "Comma");
  ASSERT_EQ(Type(go, "Commando"), InputResult::Applied);  // same text after the cut: no change event
  // Both entries cut to "Comma". The first changes the empty field, giving change then end; the
  // second changes nothing and gives only end.
  EXPECT_EQ(seen, (std::vector<std::string>{"change:Comma", "end:Comma", "end:Comma"}));
}

}  // namespace
