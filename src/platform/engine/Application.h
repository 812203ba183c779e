#pragma once
// The application as the game sees it: identity, platform, quitting, opening addresses, the
// screen, the cursor, quality levels, device information and text resources. The state lives in
// the World (AppState); the static facades reach the current world.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/RenderEnvironment.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

struct AppState {
  std::string identifier = "com.studio.fpsgame";  // package identifier, from data/app.json
  std::string version = "1.0";
  std::string platform = "Android";   // what the game branches on ("Android", "IPhonePlayer", "LinuxPlayer")
  bool isPlaying = true;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;  // every OpenURL, in order (headless records; desktop opens)
  int screenWidth = 1280, screenHeight = 720;
  float dpi = 160;
  CursorLockMode cursorLock = CursorLockMode::None;
  bool cursorVisible = true;
  std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel = 3;
  int targetFrameRate = -1;
  std::string skybox;        // the sky material's name; backends draw it (RenderSettings)
  RenderEnvironment render;  // sky colour, ambient light, fog (RenderSettings)
  std::string resourcesDir;  // text resources are files in here: NAME, NAME.json or NAME.txt
  // Set by a backend that can open addresses for real; headless leaves it empty.
  bool (*urlOpener)(const std::string& url) = nullptr;

  // Reads app.json ({"identifier": ..., "version": ...}) when present; a bad file is an error.
  bool loadAppData(const std::string& path, std::string& error);
};

struct Application {
  static const std::string& identifier();
  static const std::string& version();
  static const std::string& platform();
  static bool isPlaying();
  static void Quit();
  // Only http, https, mailto and market addresses are opened; anything else is refused and logged.
  static void OpenURL(const std::string& url);
  static bool isAllowedUrl(std::string_view url);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

// Scene-wide render settings the game may change.
struct RenderSettings {
  static const std::string& skybox();
  static void SetSkybox(std::string materialName);
  // Sky colour, ambient light and fog of the current world.
  static RenderEnvironment& environment();
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
};

struct Cursor {
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode m);
  static bool visible();
  static void SetVisible(bool v);
};

struct QualitySettings {
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  static void SetQualityLevel(int level);  // clamped to the named levels
};

// Real values from the host.
struct SystemInfo {
  static int systemMemorySize();   // MB
  static int processorCount();
  static std::string operatingSystem();
  static std::string deviceModel();
  static std::string deviceUniqueIdentifier();
};

struct Resources {
  // The text of resource NAME (looked up as NAME, NAME.json, NAME.txt), or nothing.
  static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
