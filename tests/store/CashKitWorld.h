/*
 * Gives cash tests an engine world with one cashBundlesManager wired to its coin sound and one
 * userFunctionsAfterBundles on a separate object. SetUp wires them inside a BuildScope and steps
 * no frame, so a test can add counters or stored values before it steps w itself. The world owns
 * the objects, and the raw pointers and returned references merely borrow them.
 */
#pragma once
// A test world with the cash kit: the manager with its coin sound, the unlocks component, and
// counters made on request.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "store/cashBundlesManager.h"
#include "store/cashPlusButton.h"
#include "store/userFunctionsAfterBundles.h"

namespace game::test_store {

using game::cashBundlesManager;
using game::cashPlusButton;
using game::userFunctionsAfterBundles;

class CashKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("cashBundlesManager");
    sound = &go.AddComponent<engine::AudioSource>();
    // Keeps the clip from playing by itself, so a recorded CoinRefresh comes from a request.
    sound->playOnAwake = false;
    sound->clip = {"CoinRefresh", 1};
    manager = &go.AddComponent<cashBundlesManager>();
    manager->coinRefreshSound = sound;
    unlocks = &w.CreateGameObject("Unlocks").AddComponent<userFunctionsAfterBundles>();
  }
  // The button is wired to the text on its own object, so the returned text is the one to read.
  engine::ui::Text& counter(const std::string& name, cashPlusButton::type_ type = cashPlusButton::type_::none) {
    engine::World::BuildScope scope(w);
    auto& t = w.CreateGameObject(name).AddComponent<engine::ui::Text>();
    auto& c = t.gameObject().AddComponent<cashPlusButton>();
    c.cashText = &t;
    c.buttonType = type;
    return t;
  }
  int pref(const std::string& key) { return w.prefs().GetInt(key, 0); }

  engine::World w;
  engine::AudioSource* sound = nullptr;
  cashBundlesManager* manager = nullptr;
  userFunctionsAfterBundles* unlocks = nullptr;
};

}  // namespace game::test_store
