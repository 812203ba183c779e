// Every sprite the scenes and their data name is one the project generates: a missing one would
// be drawn as a plain quad. Each scene of the build list is built and every sprite field of every
// component (images and designer lists alike) is gathered by reflection.
#include <gtest/gtest.h>

#include <set>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/backend/ProceduralArt.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/World.h"

namespace {

// Finds records with the fields of a sprite ("name", "assetPath") and keeps their names.
class SpriteNames final : public engine::FieldVisitor {
 public:
  std::set<std::string> names;
  void record(std::string_view, engine::RecordField& r) override {
    Probe p;
    r.visit(p);
    if (p.isSprite && !p.name.empty()) names.insert(p.name);
    r.visit(*this);
  }
  void array(std::string_view, engine::ArrayField& a) override {
    for (std::size_t i = 0; i < a.size(); ++i) a.visit(i, *this);
  }

 private:
  struct Probe final : engine::FieldVisitor {
    std::string name;
    bool isSprite = false;
    void field(std::string_view n, std::string& v) override {
      if (n == "name") name = v;
      if (n == "assetPath") isSprite = true;
    }
  };
};

TEST(GeneratedSprites, EverySpriteOfEverySceneIsGenerated) {
  driver::CommandLineOptions o;
  o.store = "memory";
  app::GameApp app(o);
  engine::World& w = app.world();
  SpriteNames found;
  for (int i = 0; i < w.sceneCountInBuildSettings(); ++i) {
    w.LoadScene(i);
    w.StepFrames(2);
    w.forEachObject(true, [&](engine::GameObject& go) {
      for (engine::Component* c : go.GetComponents<engine::Component>()) c->reflect(found);
      return true;
    });
  }
  ASSERT_GT(found.names.size(), 10u);
  std::string missing;
  for (const std::string& n : found.names)
    if (!backend::ProceduralArt::sprite(n)) missing += " \"" + n + "\"";
  EXPECT_EQ(missing, "") << "sprites named by the scenes that nothing generates";
}

}  // namespace
