// The desktop backend in a real window on a virtual display (Xvfb, Mesa's software renderer):
// what it draws, checked by pixels, and what it does with injected SDL events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/backend/DesktopBackend.h"
#include "platform/backend/XvfbDisplay.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModelView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {

// Plain ints rather than bytes, so a channel can be compared with a tolerance without wrapping at
// 0 or 255.
struct Rgb {
  int r, g, b;
};

// One virtual display serves the whole suite, because starting a server is slow, while each test
// gets its own world and window. Tests build a scene, step the world once to draw it or to pump
// queued events, then look at pixels, counters or component state.
class DesktopBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new testing_support::XvfbDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's drivers are loaded and unloaded by SDL at run time: LeakSanitizer then sees their
    // one-time allocations with no library to name, so no suppression can tell them from ours.
    GTEST_SKIP() << "window tests are skipped under AddressSanitizer (Mesa's unloaded drivers)";
#endif
    if (!display_->ok()) GTEST_SKIP() << "Xvfb could not be started (install xvfb: scripts/setup.sh)";
    // Set before the window opens, so that SDL picks its silent driver and needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::DesktopOptions o;
    o.width = 640;
    o.height = 360;
    // Frames need not wait for a display refresh.
    o.vsync = false;
    std::string error;
    window_ = backend::DesktopBackend::open(w_, o, error);
    // Servers started at the same moment by parallel tests now and then hand out a display
    // that is gone a moment later: start another one.
    for (int retry = 0; !window_ && retry < 3; ++retry) {
      // The replacement goes into the shared static, so later tests use the new display too. With
      // three retries there are at most four attempts to open the window.
      delete display_;
      display_ = new testing_support::XvfbDisplay();
      window_ = backend::DesktopBackend::open(w_, o, error);
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use window_
    // without checking it.
    ASSERT_TRUE(window_) << error;
    // This sky reads back as 0, 128, 255, the colour the tests take to mean that nothing was drawn
    // there. Fog is off because it would shift the colours with distance.
    w_.app().render.skyColor = {0, 0.5f, 1, 1};
    w_.app().render.fog = false;
    // The camera is left at its defaults: at the origin, looking along +z. Boxes with a positive z
    // are therefore in front of it.
    GameObject& cam = w_.CreateGameObject("Camera");
    cam.AddComponent<Camera>();
  }
  // Runs after a skipped SetUp as well, when window_ is still null and the reset does nothing.
  // Otherwise it closes the window while the world it was opened on still exists.
  void TearDown() override { window_.reset(); }

  // Unlit by default, so a pixel shows the material's colour itself. The returned renderer lets a
  // test change the texture or rotation before the frame is drawn.
  MeshRenderer& box(Vector3 at, Color c, bool unlit = true, PrimitiveMesh mesh = PrimitiveMesh::Box) {
    auto& r = w_.CreateGameObject("Box").AddComponent<MeshRenderer>();
    r.transform().SetPosition(at);
    r.mesh = mesh;
    r.material.color = c;
    r.material.unlit = unlit;
    return r;
  }
  // Pixels of the frame as drawn now, rows from the top.
  std::vector<uint8_t> frame() {
    // Stepping is what draws, so each call also advances the game by one frame.
    w_.Step();
    return window_->renderer().readPixels(window_->width(), window_->height());
  }
  // Three bytes per pixel and no padding between rows: at a width of 640, pixel (100, 295) starts
  // at (295 * 640 + 100) * 3 = 566700. The position must lie inside the window, since nothing
  // checks it.
  Rgb px(const std::vector<uint8_t>& f, int x, int y) const {
    const uint8_t* p = &f[(std::size_t(y) * std::size_t(window_->width()) + std::size_t(x)) * 3];
    return {p[0], p[1], p[2]};
  }
  // Three steps of 255 leave room for the renderer's rounding.
  static void expectColour(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3) << what;
    EXPECT_NEAR(got.g, want.g, 3) << what;
    EXPECT_NEAR(got.b, want.b, 3) << what;
  }
  // With anchors and pivot at zero, the rectangle is measured from the parent's lower left corner
  // in canvas units, and sizeDelta is its full size.
  ui::RectTransform& uiRect(GameObject& parent, const std::string& name, ui::Rect r) {
    GameObject& go = w_.CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return rt;
  }
  GameObject& canvas() {
    GameObject& c = w_.CreateGameObject("Canvas");
    c.AddComponent<ui::RectTransform>();
    c.AddComponent<ui::Canvas>();
    return c;
  }
  // SDL copies the event into its queue, so the address of the local parameter is good enough.
  // Nothing reacts until the world is stepped.
  void push(SDL_Event e) { SDL_PushEvent(&e); }

  static testing_support::XvfbDisplay* display_;
  World w_;
  std::unique_ptr<backend::DesktopBackend> window_;
};
testing_support::XvfbDisplay* DesktopBackendTest::display_ = nullptr;

TEST_F(DesktopBackendTest, DrawsSkyAndMeshesWhereTheCameraLooks) {
  box({0, 0, 5}, {1, 0, 0, 1});
  w_.app().render.ambientLight = {0.1f, 0.1f, 0.1f, 1};
  auto& sun = w_.CreateGameObject("Sun").AddComponent<Light>();
  sun.intensity = 0.5f;
  auto& lit = box({2.5f, 0, 5}, {1, 1, 1, 1}, false);
  lit.transform().SetRotation(Quaternion::Euler(0, 30, 0));
  box({0, 0, -5}, {0, 1, 0, 1});  // behind the camera
  auto f = frame();
  int cx = window_->width() / 2, cy = window_->height() / 2;
  expectColour(px(f, 5, 5), {0, 128, 255}, "sky in the corner");
  expectColour(px(f, cx, cy), {255, 0, 0}, "the unlit red box at the centre");
  // The lit box right of centre, its front turned 30 degrees from a sun shining along +z:
  // ambient 0.1 + 0.5 * cos 30 of white.
  Rgb side = px(f, cx + int(2.5f / 5 / std::tan(30 * Mathf::Deg2Rad) * cy), cy);
  // The camera sees 30 degrees above and below its axis, so the box's centre lies 2.5 / 5 / tan 30
  // * 180 = 155 pixels right of the middle, at x = 475. The brightness there is 0.1 + 0.5 * 0.866
  // = 0.533, and 0.533 * 255 gives 136.
  expectColour(side, {136, 136, 136}, "diffuse and ambient light on the white box");
  EXPECT_EQ(window_->stats().culled, 1) << "the box behind the camera is not submitted";
  EXPECT_EQ(window_->stats().instances, 2);
}

// The colour travels with each instance and does not split a batch: twenty differently coloured
// boxes share one draw. A different mesh or a texture starts another, so 20 + 5 + 1 = 26 instances
// need three draws.
TEST_F(DesktopBackendTest, OneDrawPerMeshTextureAndLightingBatch) {
  // The integer division makes four rows of five. At this distance all of them are in view, so
  // culling does not disturb the counts.
  for (int i = 0; i < 20; ++i) box({float(i % 5) - 2, float(i / 5) - 2, 8}, {float(i) / 20, 0.5f, 0.5f, 1}, false);
  for (int i = 0; i < 5; ++i) box({float(i) - 2, 2, 9}, {1, 1, 1, 1}, false, PrimitiveMesh::Sphere);
  box({0, -1, 6}, {1, 1, 1, 1}, false).material.texture = "bricks";
  frame();
  EXPECT_EQ(window_->stats().instances, 26);
  EXPECT_EQ(window_->stats().drawCalls, 3) << "20 coloured boxes, 5 spheres, one textured box";
}

// The page draws its batches flattened (software rasterisers pay per instance): the same
// pixels as the instanced draws, every batch that differs only in its mesh in one draw.
TEST_F(DesktopBackendTest, FlattenedBatchesDrawTheSamePixels) {
  w_.CreateGameObject("Sun").AddComponent<Light>().intensity = 0.7f;
  for (int i = 0; i < 12; ++i) {
    auto& b = box({float(i % 4) * 1.3f - 2, float(i / 4) - 1.5f, 7}, {float(i) / 12, 0.5f, 1 - float(i) / 12, 1}, false);
    b.transform().SetRotation(Quaternion::Euler(float(i) * 17, float(i) * 29, 0));
  }
  for (int i = 0; i < 4; ++i) box({float(i) * 1.5f - 2.2f, 1.7f, 8}, {1, 1, 1, 1}, false, PrimitiveMesh::Sphere);
  box({-2.5f, -2.2f, 9}, {1, 0.8f, 0.6f, 1}, false, PrimitiveMesh::Capsule);
  auto& bricks = box({0, -2.4f, 6}, {1, 1, 1, 1}, false);
  bricks.material.texture = "bricks";
  bricks.size = {3, 0.5f, 1};
  box({2.5f, -2.2f, 6}, {0, 1, 0, 1}, true, PrimitiveMesh::Quad);
  box({0, 0, 5}, {1, 1, 1, 0.4f});  // see-through, in front of the others
  auto instanced = frame();
  const int instancedDraws = window_->stats().drawCalls;
  window_->renderer().setFlattenInstances(true);
  auto flat = frame();
  window_->renderer().setFlattenInstances(false);
  ASSERT_EQ(flat.size(), instanced.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < flat.size(); i += 3)
    if (std::abs(int(flat[i]) - int(instanced[i])) > 1 || std::abs(int(flat[i + 1]) - int(instanced[i + 1])) > 1 ||
        std::abs(int(flat[i + 2]) - int(instanced[i + 2])) > 1)
      ++differ;
  EXPECT_EQ(differ, 0u) << "pixels that differ between the instanced and the flattened draws";
  EXPECT_EQ(instancedDraws, 6) << "lit boxes, lit spheres, the capsule, the bricks, the unlit quad, the see-through box";
  EXPECT_EQ(window_->stats().drawCalls, 4) << "the lit boxes, spheres and capsule are one draw";
  EXPECT_EQ(window_->stats().instances, 20);
}

// Curved meshes small on the screen are drawn from coarser meshes: far fewer triangles for a
// crowd of spheres, capsules and cylinders from 2 to 40 m away, and the same picture but for
// outlines moved by less than a pixel and the shading of a few pixels at their rims: all but a
// few hundredths of the pixels drawn have their colour (give or take a tenth) at the same place
// or a neighbouring one of the finest meshes' picture.
TEST_F(DesktopBackendTest, SmallCurvedMeshesTakeFewerTrianglesForTheSamePicture) {
  w_.CreateGameObject("Sun").AddComponent<Light>().intensity = 0.8f;
  w_.app().render.ambientLight = {0.2f, 0.2f, 0.2f, 1};
  const PrimitiveMesh kinds[] = {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder};
  for (int i = 0; i < 30; ++i) {
    const float depth = 2 + float(i) * 1.3f;
    auto& r = box({(float(i % 5) - 2) * depth * 0.25f, (float(i % 3) - 1) * depth * 0.15f, depth},
                  {0.9f, 0.6f - float(i % 4) * 0.1f, 0.3f, 1}, false, kinds[i % 3]);
    r.size = {0.6f, i % 3 == 1 ? 1.2f : 0.6f, 0.6f};
    r.transform().SetRotation(Quaternion::Euler(float(i) * 13, float(i) * 31, 0));
  }
  window_->renderer().setAdaptiveDetail(false);
  const auto fine = frame();
  const int fineTriangles = window_->stats().triangles;
  window_->renderer().setAdaptiveDetail(true);
  const auto adaptive = frame();
  const int adaptiveTriangles = window_->stats().triangles;
  ASSERT_EQ(fine.size(), adaptive.size());
  const int W = window_->width(), H = window_->height();
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24; };
  int covered = 0, unmatched = 0, moved = 0;
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const Rgb a = px(adaptive, x, y), f = px(fine, x, y);
      covered += !(f.r == 0 && f.g == 128 && f.b == 255);
      if (near(a, f)) continue;
      ++moved;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = near(a, px(fine, x + dx, y + dy));
      unmatched += !found;
    }
  EXPECT_LT(adaptiveTriangles, fineTriangles / 2) << adaptiveTriangles << " of " << fineTriangles;
  EXPECT_GT(covered, 10000) << "pixels the meshes cover";
  EXPECT_GT(moved, 0) << "the coarser meshes were drawn";
  EXPECT_LT(moved, covered / 20) << "pixels changed, of " << covered << " covered";
  EXPECT_LE(unmatched, covered / 200) << "pixels with no colour of the finest picture about them, of " << covered << " covered ("
                                       << moved << " changed)";
}

// Each quality level draws another picture, from the next frame on: low draws the scene at half
// the window's resolution and sees 70 m (a wall 90 m away is not drawn: the sky shows where it
// stands), medium at three quarters, seeing it through fog, high all of it at full resolution;
// the sparks of a live effect grow with the level. The UI stays sharp at every level.
TEST_F(DesktopBackendTest, TheQualityLevelSetsTheScenesResolutionDrawDistanceAndSparks) {
  MeshRenderer& wall = box({0, 0, 90}, {1, 0, 0, 1}, false);
  wall.size = {60, 60, 1};
  w_.app().render.ambientLight = {1, 1, 1, 1};  // lit, so fog applies; fully bright without a sun
  w_.CreateGameObject("Sparks").AddComponent<ParticleSystem>().transform().SetPosition({0, 0, 3});
  GameObject& c = canvas();
  uiRect(c, "Bar", {0, 0, 1280, 8}).gameObject().AddComponent<ui::Image>().color = {0, 1, 0, 1};
  struct Case {
    int level;
    int sceneWidth, sceneHeight;
    float drawDistance;
    int instances;  // the wall, when within reach, and the sparks
  };
  const Case cases[] = {{2, 640, 360, 300, 1 + 6}, {0, 320, 180, 70, 0 + 2}, {1, 480, 270, 120, 1 + 4}, {2, 640, 360, 300, 1 + 6}};
  for (const Case& k : cases) {
    QualitySettings::SetQualityLevel(k.level);
    auto f = frame();
    const auto& st = window_->stats();
    EXPECT_EQ(st.sceneWidth, k.sceneWidth) << k.level;
    EXPECT_EQ(st.sceneHeight, k.sceneHeight) << k.level;
    EXPECT_FLOAT_EQ(st.drawDistance, k.drawDistance) << k.level;
    EXPECT_EQ(st.instances, k.instances) << k.level;
    // Above the sparks, where the wall stands.
    Rgb far = px(f, window_->width() / 2, window_->height() / 4);
    if (k.level == 0) {
      expectColour(far, {0, 128, 255}, "sky where the wall beyond reach stands");
    } else if (k.level == 1) {
      EXPECT_TRUE(far.r > 60 && far.r < 230 && far.b > 40) << "the wall seen through fog: " << far.r << "," << far.b;
    } else {
      expectColour(far, {255, 0, 0}, "the wall in plain sight");
    }
    expectColour(px(f, 5, window_->height() - 2), {0, 255, 0}, "the UI over the scaled scene");
  }
}

TEST_F(DesktopBackendTest, AModelViewDrawsItsModelInItsWidgetAtItsTurnAndTheWorldCameraLeavesItOut) {
  // A red box straight ahead of the world's camera, but shown only in the view.
  GameObject& models = w_.CreateGameObject("Models");
  MeshRenderer& model = box({0, 0, 5}, {1, 0, 0, 1});
  model.transform().SetParent(&models.transform());
  ui::ModelView::showOnlyHere(models);
  GameObject& c = canvas();
  // Canvas 1280x720 on a 640x360 window: the view's widget covers pixels 350..550 x 30..230.
  auto& widget = uiRect(c, "View", {700, 260, 400, 400}).gameObject();
  widget.AddComponent<ui::Image>().color = {0, 0, 0, 1};
  auto& view = widget.AddComponent<ui::ModelView>();
  view.model = &models;
  view.spin = 0;
  auto f = frame();
  const int cx = window_->width() / 2, cy = window_->height() / 2;
  expectColour(px(f, cx, cy), {0, 128, 255}, "the world's camera sees the sky where the box stands");
  expectColour(px(f, 450, 130), {255, 0, 0}, "the view shows the box in its middle");
  expectColour(px(f, 354, 34), {0, 0, 0}, "round it, the widget's own image");
  EXPECT_EQ(window_->stats().drawCalls, 0) << "no scene draw";
  EXPECT_EQ(window_->stats().previewDrawCalls, 1);
  // Drawn at the widget's turn: what comes after it (a dialog) covers it.
  uiRect(c, "Dialog", {600, 200, 600, 400}).gameObject().AddComponent<ui::Image>().color = {0, 1, 0, 1};
  f = frame();
  expectColour(px(f, 450, 130), {0, 255, 0}, "the dialog in front of the view");
}

TEST_F(DesktopBackendTest, UiImagesTextsAndUnknownSprites) {
  GameObject& c = canvas();
  // Canvas 1280x720 on a 640x360 window: half size, y up from the bottom.
  uiRect(c, "Green", {100, 100, 200, 60}).gameObject().AddComponent<ui::Image>().color = {0, 1, 0, 1};
  auto& text = uiRect(c, "Cash", {700, 500, 300, 80}).gameObject().AddComponent<ui::Text>();
  text.text = "12345";
  text.fontSize = 48;
  text.color = {1, 1, 1, 1};
  auto& bar = uiRect(c, "Bar", {100, 300, 400, 40}).gameObject().AddComponent<ui::Image>();
  bar.color = {1, 0, 0, 1};
  bar.type = ui::Image::Type::Filled;
  bar.SetFillAmount(0.25f);
  auto& ghost = uiRect(c, "Ghost", {900, 100, 100, 100}).gameObject().AddComponent<ui::Image>();
  ghost.sprite.name = "no_such_sprite";
  ghost.color = {1, 1, 0, 1};
  auto f = frame();
  frame();
  expectColour(px(f, 100, 360 - 65), {0, 255, 0}, "the green image");
  expectColour(px(f, 50 + 40, 360 - 160), {255, 0, 0}, "the filled quarter of the bar");
  expectColour(px(f, 50 + 150, 360 - 160), {0, 128, 255}, "the empty part of the bar shows the sky");
  expectColour(px(f, 475, 360 - 75), {255, 255, 0}, "an unknown sprite is a plain tinted quad");
  int warnings = 0;
  for (auto& l : w_.log().lines())
    if (l.text.find("no_such_sprite") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1) << "warned once, however often it is drawn";
  // The text's rectangle holds glyphs: more than one colour in it.
  int white = 0, sky = 0;
  for (int y = 360 - 290; y < 360 - 250; ++y)
    for (int x = 350; x < 500; ++x) {
      Rgb p = px(f, x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
      if (p.r < 20 && p.b > 230) ++sky;
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(sky, 100);
  EXPECT_EQ(window_->stats().uiDrawCalls, 1) << "plain quads join the text's draw";
}

// An immediate-mode label of the game: white block letters across the window's top left.
struct TopLabel : Component {
  void OnGUI() override {
    ui::GuiStyle style;
    style.fontSize = 60;
    style.textColor = {1, 1, 1, 1};
    ui::Gui::Label({0, 0, 640, 80}, "MMMMMMMM", style);
  }
};

// The game's immediate-mode labels draw over its canvases, whatever their order, and under the
// platform's own overlay (an ad network's page), as the phone's native views lie over the game.
TEST_F(DesktopBackendTest, ImmediateLabelsDrawOverTheGamesCanvasesAndUnderThePlatformsOverlay) {
  w_.CreateGameObject("Meter").AddComponent<TopLabel>();
  GameObject& cover = canvas();
  auto& sheet = cover.AddComponent<ui::Backdrop>();
  sheet.color = {0.1f, 0.1f, 0.1f, 1};
  auto& order = *cover.GetComponent<ui::Canvas>();
  order.sortingOrder = 1000;
  auto whiteInLabel = [&] {
    auto f = frame();
    int white = 0;
    for (int y = 5; y < 70; ++y)
      for (int x = 0; x < 640; x += 2) {
        Rgb p = px(f, x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
      }
    return white;
  };
  EXPECT_GT(whiteInLabel(), 500) << "over the game's canvas in front of everything else";
  order.platformOverlay = true;
  EXPECT_EQ(whiteInLabel(), 0) << "under the platform's overlay";
}

TEST_F(DesktopBackendTest, KeysMoveTheAxesAndAClickPressesTheButton) {
  GameObject& c = canvas();
  // In window pixels this is x from 270 to 370 and 155 to 205 above the bottom, so a click at
  // (320, 180) hits it.
  auto& rt = uiRect(c, "Play", {540, 310, 200, 100});
  auto& img = rt.gameObject().AddComponent<ui::Image>();
  auto& b = rt.gameObject().AddComponent<ui::Button>();
  b.targetGraphic = &img;
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  w_.Step();
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_w;
  push(k);
  k.key.keysym.sym = SDLK_SPACE;
  push(k);
  w_.Step();  // pumped at the frame's end
  w_.Step();  // sampled
  EXPECT_EQ(w_.input().GetAxis("Vertical"), 1);
  EXPECT_TRUE(w_.input().GetButton("Jump"));
  EXPECT_TRUE(w_.input().GetKey("W"));
  k.type = SDL_KEYUP;
  k.key.keysym.sym = SDLK_w;
  push(k);
  w_.Step();
  w_.Step();
  EXPECT_EQ(w_.input().GetAxis("Vertical"), 0);
  // A click in the button's rectangle: the centre of the window.
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 320;
  m.button.y = 180;
  push(m);
  w_.Step();
  // One step is enough here, unlike for the keys: the button reacts when the event is pumped,
  // while axes are sampled a frame later.
  EXPECT_TRUE(b.pressed);
  m.type = SDL_MOUSEBUTTONUP;
  push(m);
  w_.Step();
  // The click counts on release, not on press.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.pressed);
  // Not interactable: the same click does nothing.
  b.interactable = false;
  // The event keeps its earlier position, so this is the same spot as before. Press and release
  // are handled within one step.
  m.type = SDL_MOUSEBUTTONDOWN;
  push(m);
  m.type = SDL_MOUSEBUTTONUP;
  push(m);
  w_.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopBackendTest, TypingGoesToTheFocusedField) {
  GameObject& c = canvas();
  // The field also covers the window's centre, where the click below gives it the focus.
  auto& rt = uiRect(c, "Name", {440, 310, 400, 100});
  auto& field = rt.gameObject().AddComponent<ui::InputField>();
  field.characterLimit = 4;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  w_.Step();
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 320;
  m.button.y = 180;
  push(m);
  m.type = SDL_MOUSEBUTTONUP;
  push(m);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  // The text is six characters in seven bytes, because the third character takes two. The limit of
  // 4 keeps five bytes; a limit counted in bytes would drop the fourth character, and backspace
  // would then leave "Jo".
  std::snprintf(t.text.text, sizeof t.text.text, "%s", "Jo\xc3\xablle");
  push(t);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_BACKSPACE;
  push(k);
  // Return ends the edit and fires the listener that fills ended. Click, text and keys are handled
  // in the order queued, so the focus is set before the text arrives.
  k.key.keysym.sym = SDLK_RETURN;
  push(k);
  w_.Step();
  EXPECT_EQ(ended, "Jo\xc3\xab") << "cut to 4 characters, then one taken back whole";
}

TEST_F(DesktopBackendTest, ScreenshotSavesThePng) {
  box({0, 0, 5}, {1, 0, 0, 1});
  w_.Step();
  std::string path = ::testing::TempDir() + "/desktop_shot.png";
  std::string error;
  ASSERT_TRUE(window_->screenshot(path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Guards the byte positions read below: the signature, the first chunk's length and type, and
  // the width and height end at byte 24.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  // The width is stored high byte first in bytes 16 to 19. The last two suffice for 640 = 2 * 256
  // + 128.
  EXPECT_EQ(uint8_t(bytes[18]) * 256 + uint8_t(bytes[19]), 640);
  EXPECT_FALSE(window_->screenshot("/nonexistent-dir/x.png", error));
}

// A hitch in the window (a frame that took half a second of real time) is simulated as the
// loop's cap, a quarter second, not as the time it really took.
TEST_F(DesktopBackendTest, AHitchInTheWindowAdvancesGameTimeByTheCapOnly) {
  struct Hitch : Component {
    std::vector<float> deltas;
    void Update() override {
      deltas.push_back(Time::deltaTime());
      if (deltas.size() == 3) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  };
  auto& h = w_.CreateGameObject("Hitch").AddComponent<Hitch>();
  w_.Step();  // Start
  h.deltas.clear();
  const double before = w_.time().time;
  EXPECT_EQ(window_->run(5), 5);
  ASSERT_EQ(h.deltas.size(), 5u);
  EXPECT_FLOAT_EQ(h.deltas[3], 0.25f) << "the frame after the hitch";
  for (std::size_t i : {std::size_t(1), std::size_t(2), std::size_t(4)}) EXPECT_LT(h.deltas[i], 0.2f) << i;
  EXPECT_LT(w_.time().time - before, 0.25 + 4 * 0.2);
}

TEST_F(DesktopBackendTest, ClosingTheWindowQuitsThroughTheGame) {
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  // The quit request is picked up from the queue during this step, before run() is called.
  w_.Step();
  EXPECT_TRUE(w_.quitRequested());
  EXPECT_EQ(window_->run(100), 0) << "the loop ends at once after a quit";
}

}  // namespace
