/*
 * Counts key, button and pointer presses frame by frame, and turns widget callbacks into fields
 * and stored preferences that can be checked afterwards. The operations AddClicks, SetName and
 * TogglePanel go through the same methods as the widgets, so a script meets the same limits as a
 * tap. Start puts off showing the banner, and the reflected names are the addresses outside code
 * uses.
 */
#include "driver/SmokeProbe.h"

#include <algorithm>

#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"

namespace driver {

void SmokeProbe::Start() {
  if (banner) Invoke("ShowBanner", bannerDelay, [this] { if (banner) banner->SetActive(true); });
}

void SmokeProbe::Update() {
  const engine::InputState& in = world().input();
  if (in.GetKeyDown("Escape")) ++escapes;
  if (in.GetButtonDown("Fire")) ++fireDowns;
  fireHeld = in.GetButton("Fire");
  if (in.pointerDown()) ++pointerTaps;
}

void SmokeProbe::OnPlayClicked() {
  // At the limit nothing below runs: with maxClicks 5 a sixth click leaves the count, the stored
  // "SmokeClicks" and the log as they were.
  if (clicks >= limits.maxClicks) return;
  ++clicks;
  world().prefs().SetInt("SmokeClicks", clicks);
  world().log().info("SmokeProbe: play clicked " + std::to_string(clicks));
  showClicks();
}

void SmokeProbe::OnVolumeChanged(float v) {
  // Clamped before storing, so field and preference agree: 0.02 with a floor of 0.1 gives 0.1 in
  // both.
  volume = std::max(v, limits.minVolume);
  world().prefs().SetFloat("SmokeVolume", volume);
}

void SmokeProbe::OnNameEntered(const std::string& s) {
  playerName = s;
  world().prefs().SetString("SmokeName", s);
}

void SmokeProbe::OnNextClicked() {
  // nextScene is read when the timer fires, so a change made during the delay still counts.
  Invoke("LoadNext", nextDelay, [this] { world().LoadScene(nextScene); });
}

void SmokeProbe::TogglePanel() {
  panelShown = !panelShown;
  if (panel) panel->SetActive(panelShown);
}

void SmokeProbe::showClicks() {
  if (counterText) counterText->text = "Clicks: " + std::to_string(clicks);
}

void SmokeProbe::reflect(engine::FieldVisitor& v) {
  v.required("counterText", counterText);
  v.required("panel", panel);
  v.field("banner", banner);
  v.field("targets", targets);
  v.field("bannerDelay", bannerDelay);
  v.field("nextDelay", nextDelay);
  v.field("nextScene", nextScene);
  v.field("limits", limits);
  v.field("clicks", clicks);
  v.field("volume", volume);
  v.field("panelShown", panelShown);
  v.field("playerName", playerName);
  v.field("scores", scores);
  v.field("escapes", escapes);
  v.field("fireDowns", fireDowns);
  v.field("fireHeld", fireHeld);
  v.field("pointerTaps", pointerTaps);
}

void SmokeProbe::operations(engine::OperationList& ops) {
  ops.add("AddClicks", [this](const engine::OperationArg& a) {
    // An argument that is not an int counts as one click; zero or less adds none.
    int n = std::holds_alternative<int>(a) ? std::get<int>(a) : 1;
    for (int i = 0; i < n; ++i) OnPlayClicked();
  });
  ops.add("SetName", [this](const engine::OperationArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) OnNameEntered(*s);
  });
  ops.add("SetTimeScale", [](const engine::OperationArg& a) {
    if (auto* f = std::get_if<float>(&a)) engine::Time::SetTimeScale(*f);
    else if (auto* i = std::get_if<int>(&a)) engine::Time::SetTimeScale(float(*i));
  });
  ops.add("TogglePanel", [this](const engine::OperationArg&) { TogglePanel(); });
}

}  // namespace driver
