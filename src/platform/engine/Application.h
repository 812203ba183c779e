#pragma once
// The application as the game sees it: identity, platform, quitting, opening addresses, the
// screen, the cursor, quality levels, device information and text resources. The state lives in
// the World (AppState); the static facades reach the current world.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/RenderEnvironment.h"
#include "platform/engine/ui/CanvasSpace.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class GraphicsDeviceType { Null, OpenGLES2, OpenGLES3, OpenGLCore, Vulkan };
const char* DeviceTypeName(DeviceType t);            // "Handheld", "Desktop", ...
const char* GraphicsDeviceTypeName(GraphicsDeviceType t);  // "Null", "OpenGLES3", ...

// The graphics device as the backend found it. Headless draws nothing: the null device.
struct GraphicsDeviceInfo {
  int id = 0;
  std::string name = "Null Device";
  GraphicsDeviceType type = GraphicsDeviceType::Null;
  std::string vendor;
  std::string version = "NULL 1.0 [1.0]";
  int memorySize = 0;      // MB
  int maxTextureSize = 0;  // texels per side
};

struct AppState {
  std::string identifier = "com.studio.fpsgame";  // package identifier, from data/app.json
  std::string version = "1.0";
  std::string platform = "Android";   // what the game branches on ("Android", "IPhonePlayer", "LinuxPlayer")
  bool isPlaying = true;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;  // every OpenURL, in order (headless records; desktop opens)
  int screenWidth = 1280, screenHeight = 720;
  ui::SafeInsets safeInsets;  // pixels a notch or rounded corners take from each edge (CanvasSpace.h)
  // Canvas units the platform draws over at each edge of the safe area while it shows (an ad
  // banner): the game lays its widgets out clear of them (CanvasSpace.h).
  ui::SafeInsets overlayInsets;
  float dpi = 160;
  CursorLockMode cursorLock = CursorLockMode::None;
  bool cursorVisible = true;
  std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel = 3;
  int targetFrameRate = -1;
  std::string skybox;        // the sky material's name; backends draw it (RenderSettings)
  RenderEnvironment render;  // sky colour, ambient light, fog (RenderSettings)
  std::string resourcesDir;  // text resources are files in here: NAME, NAME.json or NAME.txt
  // Where the files this run writes for the player go besides the store (the analytics events):
  // the progress store's folder. Empty: the run keeps them in memory (a store in memory, tests).
  std::string userFilesDir;
  GraphicsDeviceInfo graphics;           // set by a backend that draws
  // Whether a backend draws the frames: headless nothing looks at a pose, so what only shows
  // (limbs swinging, a gun's recoil) is not worked out there.
  bool drawing = false;
  // A person plays this run in the window (its own job: not a script, the bot or a test), so what
  // waits for a person waits for them: an ad stays open until the player closes it.
  bool playedByPerson = false;
  std::optional<int> systemMemoryOverride;  // MB; tests pretend another device. Unset: the machine's
  // The wall clock (WallClock.h): on the system time until pinned at `wallClockBase` UTC seconds
  // when real time stood at `wallClockPinnedAt`.
  bool wallClockPinned = false;
  long long wallClockBase = 0;
  double wallClockPinnedAt = 0;
  // Set by a backend that can open addresses for real; headless leaves it empty.
  bool (*urlOpener)(const std::string& url) = nullptr;

  // Reads app.json ({"identifier": ..., "version": ...}, both non-empty texts); false with `error`
  // naming the file and the field when it is missing or bad, and nothing changed.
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
  // Whether a backend with a browser at hand hands `url` to it: an http or https address of
  // printable characters only (no spaces, no control characters). The phone's own schemes
  // (market, mailto) have nothing to open them on a desktop or a page.
  static bool isBrowserAddress(std::string_view url);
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

// Device information: real values read from the host (/proc/meminfo, /proc/cpuinfo, the host
// name, the kernel and the distribution), the graphics device from the backend. Each read asks
// the machine again; nothing is cached.
struct SystemInfo {
  static int systemMemorySize();   // MB (the test override when set)
  static void SetSystemMemorySizeOverride(std::optional<int> megabytes);
  static int processorCount();
  static int processorFrequency();      // MHz; 0 when the host does not say
  static std::string processorType();   // the processor's model name
  static std::string operatingSystem(); // kernel name and release, then the distribution when known
  static std::string deviceModel();
  static std::string deviceName();      // the host name
  static DeviceType deviceType();
  static std::string deviceUniqueIdentifier();
  static int graphicsDeviceID();
  static std::string graphicsDeviceName();
  static GraphicsDeviceType graphicsDeviceType();
  static std::string graphicsDeviceVendor();
  static std::string graphicsDeviceVersion();
  static int graphicsMemorySize();      // MB
  static int maxTextureSize();

  // The parsers behind the reads, over the files' text.
  static int parseMemTotalMegabytes(std::string_view meminfo);      // "MemTotal:" in kB -> MB; 0 when absent
  static std::string parseProcessorType(std::string_view cpuinfo);  // "model name", else "Hardware"/"Processor"
  static int parseProcessorMhz(std::string_view cpuinfo);           // first "cpu MHz", rounded; 0 when absent
  static std::string parseOsReleaseName(std::string_view osRelease);  // PRETTY_NAME, unquoted
};

struct Resources {
  // The text of resource NAME (looked up as NAME, NAME.json, NAME.txt), or nothing.
  static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
