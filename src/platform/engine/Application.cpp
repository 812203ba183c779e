#include "platform/engine/Application.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sys/utsname.h>
#include <unistd.h>

#include "platform/engine/World.h"

namespace engine {

bool AppState::loadAppData(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) { error = path + ": cannot be read"; return false; }
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) { error = path + ": not a JSON object"; return false; }
  for (const char* k : {"identifier", "version"}) {
    if (!doc.contains(k) || !doc[k].is_string() || doc[k].get<std::string>().empty()) {
      error = path + ": field \"" + k + "\" must be a non-empty text";
      return false;
    }
  }
  identifier = doc["identifier"].get<std::string>();
  version = doc["version"].get<std::string>();
  return true;
}

static AppState& app() { return World::current().app(); }

const std::string& Application::identifier() { return app().identifier; }
const std::string& Application::version() { return app().version; }
const std::string& Application::platform() { return app().platform; }
bool Application::isPlaying() { return app().isPlaying; }
void Application::Quit() { World::current().requestQuit(); }
int Application::targetFrameRate() { return app().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { app().targetFrameRate = fps; }

bool Application::isAllowedUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "mailto:", "market://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

void Application::OpenURL(const std::string& url) {
  auto& a = app();
  if (!isAllowedUrl(url)) {
    World::current().log().error("OpenURL refused (scheme not allowed): " + url);
    return;
  }
  a.openedUrls.push_back(url);
  if (a.urlOpener && !a.urlOpener(url)) World::current().log().warning("OpenURL failed: " + url);
}

const std::string& RenderSettings::skybox() { return app().skybox; }
void RenderSettings::SetSkybox(std::string materialName) { app().skybox = std::move(materialName); }
RenderEnvironment& RenderSettings::environment() { return app().render; }

int Screen::width() { return app().screenWidth; }
int Screen::height() { return app().screenHeight; }
float Screen::dpi() { return app().dpi; }

CursorLockMode Cursor::lockState() { return app().cursorLock; }
void Cursor::SetLockState(CursorLockMode m) { app().cursorLock = m; }
bool Cursor::visible() { return app().cursorVisible; }
void Cursor::SetVisible(bool v) { app().cursorVisible = v; }

const std::vector<std::string>& QualitySettings::names() { return app().qualityNames; }
int QualitySettings::GetQualityLevel() { return app().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
  auto& a = app();
  a.qualityLevel = std::clamp(level, 0, int(a.qualityNames.size()) - 1);
}

int SystemInfo::systemMemorySize() {
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && size > 0 ? int((long long)pages * size / (1024 * 1024)) : 0;
}
int SystemInfo::processorCount() { return int(std::max(1u, std::thread::hardware_concurrency())); }
std::string SystemInfo::operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}
std::string SystemInfo::deviceModel() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}
std::string SystemInfo::deviceUniqueIdentifier() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  if (in >> id) return id;
  return "unknown";
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const std::string& dir = app().resourcesDir;
  if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return std::nullopt;
  for (const char* ext : {"", ".json", ".txt"}) {
    std::ifstream in(dir + "/" + std::string(name) + ext, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      return ss.str();
    }
  }
  return std::nullopt;
}

}  // namespace engine
