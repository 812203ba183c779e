/*
 * Checks JsonNode from parsing through lookup to printing. Parsing yields an empty optional and an
 * error text on bad input, so callers test the result before using it. Lookups do not fail on
 * absent keys: they return a missing node that can be indexed further, and the typed views give a
 * value only when the stored type matches. Masked printing replaces the values of listed keys and
 * leaves the document itself unchanged.
 */
#include "platform/sdk/JsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdk {
namespace {

// Note holds the string "true", not a boolean, to show that the typed views do not convert.
const char* kConfig = R"({
  "AnalyticsEnabled": true,
  "DebugMode": false,
  "AnalyticsIDs": {"BriskoID": "key-abc", "PushID": "push-123"},
  "Note": "true"
})";

TEST(JsonNodeTest, ParseRefusesAnythingButOneJsonValue) {
  // Covers empty text, cut-off input, a trailing comma, text after the value, single quotes, bytes
  // that are not UTF-8, and arrays nested past kMaxDepth.
  const std::vector<std::string> bad = {"", "   ", "{", R"({"a":1,})", "{} trailing", "{'a':1}", "nul",
                                        "\"\xff\xfe\"", std::string(JsonNode::kMaxDepth + 10, '[') +
                                                           std::string(JsonNode::kMaxDepth + 10, ']')};
  for (const auto& text : bad) {
    SCOPED_TRACE(text.substr(0, 20));
    std::string error;
    EXPECT_FALSE(JsonNode::parse(text, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
  for (const std::string text : {"42", "\"s\"", "[]", "{}", "null", " {\"a\": [1, {\"b\": null}]} "}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(JsonNode::parse(text).has_value());
  }
}

TEST(JsonNodeTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // The brackets are balanced, so the depth alone is the reason for refusal, and the error must
  // say so.
  const std::size_t depth = 200000;
  std::string error;
  EXPECT_FALSE(JsonNode::parse(std::string(depth, '[') + std::string(depth, ']'), &error).has_value());
  EXPECT_NE(error.find("nesting"), std::string::npos) << error;
  // One level under kMaxDepth is still accepted, so the limit does not reject deep input that is
  // within bounds.
  const std::size_t ok = JsonNode::kMaxDepth - 1;
  EXPECT_TRUE(JsonNode::parse(std::string(ok, '[') + std::string(ok, ']')).has_value());
}

TEST(JsonNodeTest, LookupsByKeyWithTypedViews) {
  const auto doc = JsonNode::parse(kConfig);
  ASSERT_TRUE(doc.has_value());
  EXPECT_TRUE(doc->hasKey("AnalyticsEnabled"));
  EXPECT_FALSE(doc->hasKey("analyticsenabled")) << "keys are case-sensitive";
  EXPECT_EQ((*doc)["AnalyticsEnabled"].asBool(), true);
  EXPECT_EQ((*doc)["DebugMode"].asBool(), false);
  EXPECT_EQ((*doc)["AnalyticsIDs"]["BriskoID"].asString(), "key-abc");
  EXPECT_TRUE((*doc)["AnalyticsIDs"].hasKey("PushID"));

  // Missing keys and wrong types give no value, never a converted one.
  EXPECT_FALSE((*doc)["Note"].asBool().has_value());
  EXPECT_FALSE((*doc)["AnalyticsEnabled"].asString().has_value());
  EXPECT_TRUE((*doc)["Missing"].isMissing());
  // A missing node can be indexed again, so a chain of keys needs one check at its end rather than
  // one per step.
  EXPECT_FALSE((*doc)["Missing"]["Deeper"].asString().has_value());
  EXPECT_FALSE((*doc)["AnalyticsIDs"]["BriskoID"]["x"].asString().has_value()) << "a string has no keys";
  EXPECT_FALSE((*doc)["Missing"].hasKey("x"));
  EXPECT_EQ((*doc)["Missing"].dump(), "");
}

TEST(JsonNodeTest, NodesOutliveTheRootTheyCameFrom) {
  std::optional<JsonNode> ids;
  {
    auto doc = JsonNode::parse(kConfig);
    ASSERT_TRUE(doc.has_value());
    // The node is kept while doc is destroyed at the end of this block, so it must hold on to its
    // data rather than point into a root that is gone.
    ids = (*doc)["AnalyticsIDs"];
  }
  EXPECT_EQ((*ids)["PushID"].asString(), "push-123");
}

TEST(JsonNodeTest, MaskedDumpHidesListedKeysAtAnyDepth) {
  const auto doc = JsonNode::parse(
      R"({"BriskoID":"top","AnalyticsIDs":{"BriskoID":"key-abc","PushID":{"nested":"push-123"}},)"
      R"("list":[{"BriskoID":"in-array"},"BriskoID"],"Keep":"visible"})");
  ASSERT_TRUE(doc.has_value());
  const std::string masked = doc->maskedDump({"BriskoID", "PushID"});
  // "nested" is a key inside the PushID object; its absence shows that a listed key hides its
  // whole value, whatever the type, and not just strings.
  for (const char* secret : {"top", "key-abc", "push-123", "in-array", "nested"})
    EXPECT_EQ(masked.find(secret), std::string::npos) << secret << " in " << masked;
  const auto back = JsonNode::parse(masked);
  ASSERT_TRUE(back.has_value()) << masked;
  EXPECT_EQ((*back)["BriskoID"].asString(), "***");
  EXPECT_EQ((*back)["AnalyticsIDs"]["PushID"].asString(), "***");
  EXPECT_EQ((*back)["Keep"].asString(), "visible");
  // Masking goes by key: the array's last element is the string "BriskoID", a value, so it is
  // printed as it was.
  EXPECT_NE(masked.find(R"("BriskoID"])"), std::string::npos) << "a string value that looks like a key stays";
  EXPECT_NE(doc->dump().find("key-abc"), std::string::npos) << "masking works on a copy";
}

}  // namespace
}  // namespace sdk
