/*
 * Checks which light counts as the sun as lights are switched off one by one, and that render
 * settings changed in one world do not reach the next.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Light.h"

using namespace engine;

namespace {

TEST(Light, SunIsTheFirstEnabledActiveDirectionalLight) {
  World w;
  EXPECT_EQ(Light::sun(w), nullptr);
  auto& a = w.CreateGameObject("SunA").AddComponent<Light>();
  auto& b = w.CreateGameObject("SunB").AddComponent<Light>();
  EXPECT_EQ(Light::sun(w), &a);
  a.SetEnabled(false);
  EXPECT_EQ(Light::sun(w), &b);
  b.gameObject().SetActive(false);
  EXPECT_EQ(Light::sun(w), nullptr);
}

// The render settings belong to one world: a fresh world starts from the defaults.
TEST(Light, RenderEnvironmentIsPerWorld) {
  Color sky;
  {
    World w;
    sky = RenderSettings::environment().skyColor;
    RenderSettings::environment().skyColor = {1, 0, 0, 1};
    RenderSettings::environment().fog = true;
    EXPECT_EQ(w.app().render.skyColor, (Color{1, 0, 0, 1}));
  }
  // Built only after the first world is gone, so a red sky or fog found here would have outlived
  // its world.
  World fresh;
  EXPECT_EQ(RenderSettings::environment().skyColor, sky);
  EXPECT_FALSE(RenderSettings::environment().fog);
}

}  // namespace
