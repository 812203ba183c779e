/*
 * Queues presses on the world's input, steps a frame and reads the on-screen button of the same
 * name as held, went down and went up. The two edges last a single frame, so the tests step again
 * to see them clear. A lock differs from a press in that it changes the reading at once, without a
 * step.
 */
#include "kit/kits/TouchControls.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/engine/World.h"

namespace kits {
namespace {

struct Controls {
  engine::World w;
  TouchControls* tc = nullptr;
  Controls() {
    tc = &w.CreateGameObject("TouchControls").AddComponent<TouchControls>();
    tc->add("Fire");
    tc->add("Throw Grenade");
  }
  // Only queued here: the button reads the change after the next Step.
  void press(const char* name, bool down) { w.input().queueButton(name, down); }
  // held, went down, went up
  std::tuple<bool, bool, bool> read(const char* name) const {
    return {tc->GetButton(name), tc->GetButtonDown(name), tc->GetButtonUp(name)};
  }
};

TEST(TouchControls, ButtonsFollowTheInputOfTheSameName) {
  Controls c;
  using S = std::tuple<bool, bool, bool>;
  c.press("Fire", true);
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(true, true, false));
  EXPECT_EQ(c.read("Throw Grenade"), S(false, false, false)) << "buttons are apart";
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(true, false, false)) << "down for one frame only";
  c.press("Fire", false);
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(false, false, true));
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(false, false, false));
  EXPECT_EQ(c.read("Nobody"), S(false, false, false)) << "an unknown name reads released";
  EXPECT_EQ(TouchControls::find(c.w), c.tc);
}

TEST(TouchControls, LockedButtonsIgnoreTouchesAndNeedANewOneWhenUnlocked) {
  Controls c;
  using S = std::tuple<bool, bool, bool>;
  c.press("Fire", true);
  c.w.Step();
  c.tc->SetLocked("Fire", true);
  // No step lies between the lock and this read, so the release shows in the same frame as the
  // lock. It is gone one step later.
  EXPECT_EQ(c.read("Fire"), S(false, false, true)) << "a held button goes up when locked";
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(false, false, false));
  // The input is still down at this point. Unlocking must not turn that old press into a new one,
  // so the button stays released until the input goes up and down again.
  c.tc->SetLocked("Fire", false);
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(false, false, false)) << "the finger still down from before the lock";
  c.press("Fire", false);
  c.w.Step();
  c.press("Fire", true);
  c.w.Step();
  EXPECT_EQ(c.read("Fire"), S(true, true, false)) << "a new touch counts";
}

TEST(TouchControls, LockingAnUnknownNameAddsItLockedOnce) {
  Controls c;
  c.tc->SetLocked("MediKit", true);
  // Adding a name that is already there must neither make a second entry nor clear its lock: Fire,
  // Throw Grenade and MediKit make 3.
  c.tc->add("MediKit");
  ASSERT_NE(c.tc->button("MediKit"), nullptr);
  EXPECT_TRUE(c.tc->button("MediKit")->locked);
  EXPECT_EQ(c.tc->buttons.size(), 3u);
  c.press("MediKit", true);
  c.w.Step();
  EXPECT_FALSE(c.tc->GetButton("MediKit"));
}

}  // namespace
}  // namespace kits
