// Every sound and picture the game's data and code name is made by the project: a name that
// resolves to nothing would play silence or draw a plain quad.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/backend/ProceduralArt.h"
#include "platform/backend/SoundSynth.h"

using namespace backend;

namespace {

// Loads the game's JSON data, gathers the sound, texture and sprite names in it, adds names listed
// here by hand, and asks the generators for each one. A generator's result is tested for presence
// before its samples or pixels are read. Unknown names must give an empty result, or the presence
// checks would prove nothing.
nlohmann::json dataFile(const std::string& name) {
  std::ifstream in(std::string(FPS_DATA_DIR) + "/" + name);
  std::stringstream s;
  s << in.rdbuf();
  // A file that cannot be opened leaves the text empty, and parse then throws, which fails the
  // calling test.
  return nlohmann::json::parse(s.str());
}

TEST(GeneratedAssets, EveryClipTheGameNamesSounds) {
  auto services = dataFile("services.json");
  std::vector<std::string> clips = services["sounds"]["clips"].get<std::vector<std::string>>();
  clips.push_back(services["sounds"]["buttonClick"].get<std::string>());
  // Named in the scene builders and the kit.
  for (const char* c : {"gunshot", "headshot", "pickup_coins", "pickup_ammo", "pickup_health", "flag_captured",
                        "missile_explosion", "footstep_concrete", "footstep_grass"})
    clips.push_back(c);
  for (const std::string& c : clips) {
    auto pcm = SoundSynth::clip(c);
    // ASSERT leaves the test at the first missing clip, which keeps the dereferences below from
    // touching an empty result.
    ASSERT_TRUE(pcm) << c;
    ASSERT_FALSE(pcm->empty()) << c;
    int peak = 0;
    for (int16_t s : *pcm) peak = std::max(peak, std::abs(int(s)));
    // Samples are 16-bit, so full scale is about 32767 and the loudest one must pass roughly a
    // tenth of that.
    EXPECT_GT(peak, 3000) << c << " is (nearly) silent";
    EXPECT_EQ(pcm->size() % 2, 0u) << c << ": stereo frames";
  }
  EXPECT_FALSE(SoundSynth::clip("no such clip"));
}

TEST(GeneratedAssets, EveryTextureAndSpriteTheGameNamesIsDrawn) {
  auto looks = dataFile("looks.json");
  std::vector<std::string> textures;
  // A std::function, because the lambda has to call itself by name. It walks objects and arrays to
  // any depth; a string or number ends the descent.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.contains("texture")) textures.push_back(j["texture"].get<std::string>());
      for (auto& [k, v] : j.items()) collect(v);
    } else if (j.is_array()) {
      for (auto& v : j) collect(v);
    }
  };
  collect(looks);
  // Guards the loop below, which would pass without checking anything if no names were collected.
  ASSERT_GT(textures.size(), 6u);
  for (const std::string& t : textures) {
    auto p = ProceduralArt::texture(t);
    ASSERT_TRUE(p) << t;
    EXPECT_EQ(p->rgba.size(), std::size_t(p->width * p->height * 4)) << t;
  }
  for (const char* s : {"bar", "frame", "crosshair", "star_fill", "switch_on", "switch_off", "autofire_on", "autofire_off",
                        "watch_video", "gift_medikit", "gift_grenade", "weapon_CARBINE", "portrait_ghost", "icon_racer"}) {
    auto p = ProceduralArt::sprite(s);
    ASSERT_TRUE(p) << s;
    EXPECT_GT(p->width, 0) << s;
  }
  // Icons that picture what they stand for, each its own.
  std::vector<std::vector<uint8_t>> icons;
  for (const char* s : {"talent_health", "talent_coins", "talent_ammo", "talent_firerate", "talent_reload", "talent_power", "grenade",
                        "medikit", "gun_pistol", "gun_smg", "gun_rifle", "gun_sniper", "gun_shotgun", "gun_machinegun", "gun_launcher"}) {
    auto p = ProceduralArt::sprite(s);
    ASSERT_TRUE(p) << s;
    int clear = 0;
    // Starts at 3 and steps by 4 to read only the alpha byte of each RGBA pixel, counting the
    // fully transparent ones.
    for (std::size_t i = 3; i < p->rgba.size(); i += 4) clear += p->rgba[i] == 0;
    EXPECT_GT(clear, p->width * p->height / 10) << s << " is a shape, not a filled square";
    // Compares with the icons already accepted, so each pair is checked once: 105 comparisons for
    // the 15 names.
    for (const auto& other : icons) EXPECT_NE(other, p->rgba) << s << " looks like another icon";
    icons.push_back(p->rgba);
  }
  // Kept in a named variable because the loop runs over a reference into it, which must outlive
  // the loop.
  const nlohmann::json talents = dataFile("menu/talents.json");
  for (const auto& t : talents["talents"]) EXPECT_TRUE(ProceduralArt::sprite(t["sprite"].get<std::string>()));
  EXPECT_FALSE(ProceduralArt::sprite("no_such_sprite"));
  EXPECT_FALSE(ProceduralArt::texture("no_such_texture"));
}

}  // namespace
