/*
 * Answers the engine's static queries about the application, screen, cursor, quality and host
 * machine. Most getters and setters go straight to the AppState of the current World, so a change
 * made through one class is seen by whoever reads that state next. The host facts come from Linux
 * text files and system calls instead: small parsers take the text as an argument and return zero
 * or an empty string when the value is absent, and the callers then try the next source.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "platform/engine/DataReader.h"
#include "platform/engine/World.h"

namespace engine {

// Both fields are read into locals and checked before either is stored, so a failed load leaves
// the previous identifier and version untouched.
bool AppState::loadAppData(const std::string& path, std::string& error) {
  std::optional<DataReader::json> doc = DataReader::readObject(path, error);
  if (!doc) return false;
  DataReader r(path);
  std::string id = r.text(*doc, "", "identifier");
  std::string ver = r.text(*doc, "", "version");
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  identifier = std::move(id);
  version = std::move(ver);
  return true;
}

// Looked up on every call and not cached, so the static accessors below follow whichever World is
// current.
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

// Narrower than isAllowedUrl: only http and https with something after the scheme, and every
// character printable ASCII other than space. A space, a control character or any UTF-8 byte above
// 0x7e makes it false, whether char is signed or not.
bool Application::isBrowserAddress(std::string_view url) {
  const bool web = (url.substr(0, 8) == "https://" && url.size() > 8) || (url.substr(0, 7) == "http://" && url.size() > 7);
  return web && std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

void Application::OpenURL(const std::string& url) {
  auto& a = app();
  if (!isAllowedUrl(url)) {
    World::current().log().error("OpenURL refused (scheme not allowed): " + url);
    return;
  }
  // Recorded before the opener runs, so the list also holds addresses whose opening failed or that
  // had no opener at all. Refused schemes never reach it.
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

const char* DeviceTypeName(DeviceType t) {
  switch (t) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    case DeviceType::Unknown: break;
  }
  return "Unknown";
}

const char* GraphicsDeviceTypeName(GraphicsDeviceType t) {
  switch (t) {
    case GraphicsDeviceType::OpenGLES2: return "OpenGLES2";
    case GraphicsDeviceType::OpenGLES3: return "OpenGLES3";
    case GraphicsDeviceType::OpenGLCore: return "OpenGLCore";
    case GraphicsDeviceType::Vulkan: return "Vulkan";
    case GraphicsDeviceType::Null: break;
  }
  return "Null";
}

namespace {

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first processor's block of /proc/cpuinfo (up to its blank line), read once per process:
// the kernel writes the file out for every processor on each read, which on a many-core host is
// a millisecond of start-up for two values that are the same on every processor.
const std::string& firstProcessorInfo() {
  // A function-local static: the lambda runs on the first call, and later calls return the same
  // string.
  static const std::string head = [] {
    std::string text;
    std::ifstream in("/proc/cpuinfo", std::ios::binary);
    char chunk[4096];
    // The whole text is searched again after each chunk, so a blank line whose two newlines fall
    // in different chunks is still found.
    while (in && text.find("\n\n") == std::string::npos) {
      in.read(chunk, sizeof chunk);
      // The last read may be short and sets the stream's fail state; gcount keeps the bytes it did
      // deliver.
      text.append(chunk, std::size_t(in.gcount()));
    }
    // Cutting at end + 1 keeps the newline that closes the block's last line and drops the blank
    // one.
    if (auto end = text.find("\n\n"); end != std::string::npos) text.resize(end + 1);
    return text;
  }();
  return head;
}

// Returns a view into the caller's text, so that text must outlive the result. Newlines are
// stripped at the back only.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// The value of the first "key<spaces>: value" line of a /proc text whose key is `key`.
std::optional<std::string_view> procValue(std::string_view text, std::string_view key) {
  // Walks the text line by line without copying; the returned value is a view into `text`. A last
  // line with no newline moves pos to the end, which finishes the loop.
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // Only the first colon splits the line, so a value may contain colons. The trimmed key must
    // match in full: "model" does not find "model name".
    if (trim(line.substr(0, colon)) == key) return trim(line.substr(colon + 1));
  }
  return std::nullopt;
}

}  // namespace

// Reads the leading digits as kilobytes and divides by 1024: "16384000 kB" stops at the space and
// gives 16000. A missing line gives 0.
int SystemInfo::parseMemTotalMegabytes(std::string_view meminfo) {
  auto v = procValue(meminfo, "MemTotal");
  if (!v) return 0;
  long long kb = 0;
  for (char c : *v) {
    if (c < '0' || c > '9') break;
    kb = kb * 10 + (c - '0');
    // Stops long before the next multiplication could overflow; the min below then caps the result
    // at the largest int.
    if (kb > (1LL << 50)) break;
  }
  return int(std::min<long long>(kb / 1024, 2147483647LL));
}

std::string SystemInfo::parseProcessorType(std::string_view cpuinfo) {
  // Keys are tried in this order, and one that is present but empty falls through to the next.
  for (std::string_view key : {"model name", "Hardware", "Processor", "cpu model"})
    if (auto v = procValue(cpuinfo, key); v && !v->empty()) return std::string(*v);
  return {};
}

int SystemInfo::parseProcessorMhz(std::string_view cpuinfo) {
  auto v = procValue(cpuinfo, "cpu MHz");
  if (!v) return 0;
  double mhz = std::atof(std::string(*v).c_str());
  // Rounds to the nearest MHz, so "2899.998" gives 2900. The bounds turn unparsable or absurd
  // values into 0 and keep the cast to int in range.
  return mhz > 0 && mhz < 1e7 ? int(mhz + 0.5) : 0;
}

std::string SystemInfo::parseOsReleaseName(std::string_view osRelease) {
  std::size_t pos = 0;
  while (pos < osRelease.size()) {
    std::size_t end = osRelease.find('\n', pos);
    std::string_view line = osRelease.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? osRelease.size() : end + 1;
    if (line.substr(0, 12) != "PRETTY_NAME=") continue;
    std::string_view v = trim(line.substr(12));
    // Quotes come off only as a matching pair, and the size test keeps a lone quote from counting
    // as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return {};
}

// An override wins even when it is 0; next comes /proc/meminfo, then the page count times the page
// size.
int SystemInfo::systemMemorySize() {
  if (auto o = app().systemMemoryOverride) return *o;
  if (int mb = parseMemTotalMegabytes(readFile("/proc/meminfo")); mb > 0) return mb;
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  // Widened before multiplying, since long may be 32 bits: 4194304 pages of 4096 bytes give 16384
  // MB.
  return pages > 0 && size > 0 ? int((long long)pages * size / (1024 * 1024)) : 0;
}
void SystemInfo::SetSystemMemorySizeOverride(std::optional<int> megabytes) { app().systemMemoryOverride = megabytes; }
// hardware_concurrency may return 0 when the count is unknown, so at least one is reported.
int SystemInfo::processorCount() { return int(std::max(1u, std::thread::hardware_concurrency())); }
int SystemInfo::processorFrequency() {
  if (int mhz = parseProcessorMhz(firstProcessorInfo()); mhz > 0) return mhz;
  std::string khz = readFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long long v = std::atoll(khz.c_str());
  // The file holds kHz: 3600000 gives 3600 MHz. A file that cannot be read is an empty string,
  // which atoll turns into 0.
  return v > 0 ? int(v / 1000) : 0;
}
std::string SystemInfo::processorType() {
  std::string t = parseProcessorType(firstProcessorInfo());
  if (t.empty()) t = parseProcessorType(readFile("/proc/cpuinfo"));  // some kernels name it after the last block
  return t.empty() ? deviceModel() : t;
}
std::string SystemInfo::operatingSystem() {
  utsname u{};
  std::string os = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "unknown";
  std::string distro = parseOsReleaseName(readFile("/etc/os-release"));
  return distro.empty() ? os : os + " (" + distro + ")";
}
std::string SystemInfo::deviceModel() {
  std::string product(trim(readFile("/sys/devices/virtual/dmi/id/product_name")));
  // Without a product name the machine's architecture from uname stands in, such as "x86_64".
  if (!product.empty()) return product;
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}
std::string SystemInfo::deviceName() {
  char host[256] = {};
  // The zeroed buffer and the size less one keep the name terminated even if gethostname cuts it
  // short.
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "unknown";
  return host;
}
DeviceType SystemInfo::deviceType() { return DeviceType::Desktop; }  // this build runs on desktop hosts
std::string SystemInfo::deviceUniqueIdentifier() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  // Extraction stops at whitespace, so the id comes without its newline; an empty or absent file
  // gives "unknown".
  if (in >> id) return id;
  return "unknown";
}
int SystemInfo::graphicsDeviceID() { return app().graphics.id; }
std::string SystemInfo::graphicsDeviceName() { return app().graphics.name; }
GraphicsDeviceType SystemInfo::graphicsDeviceType() { return app().graphics.type; }
std::string SystemInfo::graphicsDeviceVendor() { return app().graphics.vendor; }
std::string SystemInfo::graphicsDeviceVersion() { return app().graphics.version; }
int SystemInfo::graphicsMemorySize() { return app().graphics.memorySize; }
int SystemInfo::maxTextureSize() { return app().graphics.maxTextureSize; }

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const std::string& dir = app().resourcesDir;
  // Names are relative to the resources directory. Two dots anywhere refuse the name, even inside
  // a word such as "a..b".
  if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return std::nullopt;
  // The exact name is tried first, then with each extension: "maps" tries "maps", "maps.json" and
  // "maps.txt", and the first that opens wins.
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
