// The page's program: the same set-up as the desktop's (data check, store, scenes), then the
// splash on the canvas with the frames handed to the browser. main() returns at once; the page
// keeps running on the browser's callbacks. Also the page's window for its tests
// (web/tests/): fps_web_query runs driver lines against the live world and returns what they
// printed, fps_web_locate says where a button is on the canvas.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "driver/DriverCommands.h"
#include "driver/ScenarioDriver.h"
#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/NavMesh.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "kit/fpskit/PlayerCamera.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/backend/WebBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/DataFiles.h"

namespace {
app::GameApp* g_game = nullptr;           // for the page's life
backend::WebBackend* g_backend = nullptr;
std::string g_answer;
}  // namespace

extern "C" {

// Runs driver lines (no frames are stepped: the page's clock is the browser's) and returns what
// they printed, then "N passed, N failed". For the page's tests.
EMSCRIPTEN_KEEPALIVE const char* fps_web_query(const char* lines) {
  if (!g_game) return "";
  static std::ostringstream out;
  static auto* d = [] {
    auto* made = new driver::ScenarioDriver(g_game->world(), out);
    driver::registerDriverCommands(*made);
    return made;
  }();
  out.str("");
  d->runText(lines ? lines : "", "page");
  char frames[64];
  std::snprintf(frames, sizeof frames, "frames %lld\n", g_backend ? g_backend->frames() : 0LL);
  g_answer = frames + out.str();
  return g_answer.c_str();
}

// The centre of an active object's rectangle (a button) in the canvas's CSS pixels, x right and
// y down as the page's events give them: "x y", or "" when there is no such active object.
EMSCRIPTEN_KEEPALIVE const char* fps_web_locate(const char* path) {
  g_answer.clear();
  if (!g_game || !g_backend || !path) return "";
  engine::World& w = g_game->world();
  engine::GameObject* go = w.FindIncludingInactive(path);
  auto* rt = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return "";
  const engine::ui::Rect r = engine::ui::CanvasSpace::of(w.app()).toPixels(rt->canvasRect());
  const double ratio = emscripten_get_device_pixel_ratio();
  const double x = (r.x + r.width / 2) / ratio;
  const double y = (g_backend->height() - (r.y + r.height / 2)) / ratio;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", x, y);
  g_answer = text;
  return g_answer.c_str();
}

// For the page's frame-rate figure (web/tests/measure.js), as the desktop's render bench: copies
// of the wave director's first enemy in rows ahead of the player until `count` enemies live, and
// a player and enemies who do not die meanwhile (so the figure is of `count` enemies throughout).
// Returns the enemies alive before the new ones wake (0 asks only that, and keeps them alive).
EMSCRIPTEN_KEEPALIVE int fps_web_spawn_enemies(int count) {
  if (!g_game) return 0;
  engine::World& w = g_game->world();
  game::MyNPCWaveManager* director = game::MyNPCWaveManager::instance.get().get();
  auto* registry = w.FindObjectOfType<fpskit::EnemyRegistry>();
  fpskit::PlayerCamera* cam = fpskit::PlayerCamera::main(w);
  if (!director || director->typesOfNPC.empty() || !director->typesOfNPC[0] || !registry || !cam || !cam->player) return 0;
  cam->player->maximumHitPoints = cam->player->hitPoints = 1e9f;
  engine::Transform& player = cam->player->transform();
  const int live = registry->liveEnemyCount();
  for (auto& enemy : registry->enemies)
    if (enemy) enemy->hitPoints = 1e9f;
  for (int i = 0; live + i < count; ++i) {
    engine::Vector3 at = player.position() + player.forward() * (6.0f + float(i / 10) * 1.5f) + player.right() * (float(i % 10) - 4.5f) * 1.2f;
    w.Instantiate(*director->typesOfNPC[0], at, engine::Quaternion::Euler(0, 180, 0));
  }
  return live;
}

}  // extern "C"

int main() {
  auto options = app::CommandLine::parse({}, g_answer);
  if (!options) {
    std::cerr << g_answer << '\n';
    return 2;
  }
  scenes::DataFiles::setCheckCache(scenes::DataFiles::defaultCheckCachePath());
  if (std::string dataError = scenes::DataFiles::check(); !dataError.empty()) {
    std::cerr << "fpsgame: " << dataError << '\n';
    return 2;
  }
  fpskit::NavMesh::setDiskCacheDir(fpskit::NavMesh::defaultDiskCacheDir());
  fpskit::NavMesh::setShippedDir(fpskit::NavMesh::defaultShippedDir());
  g_game = new app::GameApp(*options, true);
  // A person plays the page: before the first scene starts the services, so the ads wait for the
  // player (drawn on the page, closed by a tap) as in the desktop's window.
  g_game->world().app().playedByPerson = true;
  std::string error;
  auto page = backend::WebBackend::open(g_game->world(), backend::WebOptions{}, error);
  if (!page) {
    std::cerr << "fpsgame: " << error << '\n';
    return 2;
  }
  g_game->world().LoadScene(0);
  g_backend = page.release();
  g_backend->start();
  return 0;
}
