#include "platform/sdk/SimulatedAdPage.h"

#include <cmath>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace sdk {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// A child laid out in its parent: anchored at `anchor` (fractions of the parent), its pivot there
// moved by `at`, `size` canvas units; a zero size with anchors 0 and 1 covers the parent.
engine::GameObject& child(engine::World& w, engine::GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 at, Vector2 size) {
  engine::GameObject& go = w.CreateGameObject(name, &parent.transform());
  auto& rt = go.AddComponent<ui::RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return go;
}

ui::Text& label(engine::World& w, engine::GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
                int fontSize, Color color) {
  auto& t = child(w, parent, name, anchor, anchor, {0.5f, 0.5f}, at, size).AddComponent<ui::Text>();
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = ui::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

std::string wholeSeconds(double s) { return std::to_string(int(std::ceil(s - 1e-6))); }

}  // namespace

SimulatedAdPage& SimulatedAdPage::create(engine::World& w, std::shared_ptr<SimulatedAdNetwork> network) {
  engine::GameObject& root = w.CreateGameObject("SimulatedAdPage");
  w.DontDestroyOnLoad(root);
  root.AddComponent<ui::RectTransform>();
  auto& canvas = root.AddComponent<ui::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.platformOverlay = true;  // over the game's frame-rate labels too, in the strip it keeps from the game
  auto& self = root.AddComponent<SimulatedAdPage>();
  self.network_ = network;
  const Color ink{0.1f, 0.1f, 0.12f, 1}, paper{0.96f, 0.95f, 0.9f, 1}, accent{0.95f, 0.75f, 0.1f, 1};

  // The banner, at the top centre (or the bottom's, as the game loaded it: sync).
  engine::GameObject& banner = child(w, root, "Banner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, kBannerSize);
  auto& bannerImage = banner.AddComponent<ui::Image>();
  bannerImage.color = accent;
  auto& bannerButton = banner.AddComponent<ui::Button>();
  bannerButton.targetGraphic = &bannerImage;
  std::weak_ptr<SimulatedAdNetwork> weak = network;
  bannerButton.onClick.AddListener([weak] {
    if (auto n = weak.lock()) n->clickBanner(false);
  });
  label(w, banner, "Text", {0.5f, 0.5f}, {0, 0}, {540, 80}, 26, ink).text = "TEST AD  -  sandbox banner";
  banner.SetActive(false);
  self.banner = &banner;

  // The full-screen page of an interstitial or a rewarded video.
  engine::GameObject& page = child(w, root, "Page", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  page.AddComponent<ui::Backdrop>().color = ink;
  self.title = &label(w, page, "Title", {0.5f, 0.5f}, {0, 170}, {1000, 90}, 64, paper);
  self.placement = &label(w, page, "Placement", {0.5f, 0.5f}, {0, 90}, {1000, 50}, 28, {0.7f, 0.7f, 0.72f, 1});
  self.countdown = &label(w, page, "Countdown", {0.5f, 0.5f}, {0, -10}, {1000, 70}, 40, accent);
  engine::GameObject& bar = child(w, page, "ProgressBack", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {800, 20});
  bar.AddComponent<ui::Image>().color = {0.3f, 0.3f, 0.32f, 1};
  auto& fill = child(w, bar, "Progress", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).AddComponent<ui::Image>();
  fill.color = accent;
  fill.type = ui::Image::Type::Filled;
  self.progress = &fill;
  engine::GameObject& close = child(w, page, "CloseBtn", {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {220, 90});
  auto& closeImage = close.AddComponent<ui::Image>();
  closeImage.color = paper;
  auto& closeButton = close.AddComponent<ui::Button>();
  closeButton.targetGraphic = &closeImage;
  closeButton.onClick.AddListener([weak] {
    if (auto n = weak.lock()) n->closeOpenAd();
  });
  self.closeLabel = &label(w, close, "Text", {0.5f, 0.5f}, {0, 0}, {210, 80}, 32, ink);
  self.closeButton = &close;
  page.SetActive(false);
  self.page = &page;
  return self;
}

void SimulatedAdPage::reserveStrip(bool top, bool bottom) {
  engine::ui::SafeInsets& strips = world().app().overlayInsets;
  strips.top = top ? kBannerSize.y : 0;
  strips.bottom = bottom ? kBannerSize.y : 0;
}

void SimulatedAdPage::OnDestroy() { reserveStrip(false, false); }

void SimulatedAdPage::sync() {
  auto network = network_.lock();
  if (!network || !page || !banner) return;
  if (network->presentation() != SimulatedAdNetwork::Presentation::Player) {
    // Back to instant answers: nothing of the network shows any more.
    banner->SetActive(false);
    page->SetActive(false);
    reserveStrip(false, false);
    return;
  }
  const SimulatedAdNetwork::OpenAdView ad = network->openAd();
  using Kind = SimulatedAdNetwork::OpenAdView::Kind;
  const bool open = ad.kind != Kind::None;
  // The banner sits at its edge of the screen, under a page that covers it; its strip stays the
  // banner's while a page is open, so the game's layout does not move behind the page.
  const bool shown = network->bannerVisible();
  const bool top = network->bannerPosition() == AdsMediation::BannerPosition::Top;
  if (auto* rt = banner->GetComponent<engine::ui::RectTransform>()) {
    const float edge = top ? 1.0f : 0.0f;
    rt->anchorMin = rt->anchorMax = {0.5f, edge};
    rt->pivot = {0.5f, edge};
  }
  reserveStrip(shown && top, shown && !top);
  banner->SetActive(shown && !open);
  page->SetActive(open);
  if (!open) return;
  // The player needs the pointer to close it, even over a mission that holds the mouse.
  world().app().cursorLock = engine::CursorLockMode::None;
  world().app().cursorVisible = true;
  placement->text = "placement: " + ad.placement;
  auto* button = closeButton->GetComponent<engine::ui::Button>();
  button->interactable = ad.closable;
  if (ad.kind == Kind::Interstitial) {
    title->text = "TEST AD";
    countdown->text = ad.closable ? "You can close this ad now" : "You can close this ad in " + wholeSeconds(ad.secondsLeft);
    closeLabel->text = ad.closable ? "CLOSE  X" : wholeSeconds(ad.secondsLeft);
  } else {
    title->text = "TEST AD  -  rewarded video";
    countdown->text = ad.rewardEarned ? "Reward earned" : "Reward in " + wholeSeconds(ad.secondsLeft) + " s";
    closeLabel->text = ad.rewardEarned ? "CLOSE  X" : "SKIP  X";
  }
  progress->SetFillAmount(float(ad.progress));
}

void SimulatedAdPage::reflect(engine::FieldVisitor& v) {
  v.field("banner", banner);
  v.field("page", page);
  v.field("closeButton", closeButton);
}

}  // namespace sdk
