/*
 * Moves from splash to menu by a chain of two timed calls, each step scheduling the next: Start
 * queues ShowLoadingScreen, which queues LoadMenu. The device report runs once before the chain
 * begins. Choosing a quality by memory is separate from it and runs only when its operation is
 * invoked.
 */
#include "frontend/SplashScreen.h"

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "services/RXAdsManager.h"

namespace game {

// 3000 MB gives level 2, 2999 and 1001 give level 1, and exactly 1000 gives level 0.
int SplashScreen::QualityLevelFor(int mb) { return mb >= 3000 ? 2 : mb > 1000 ? 1 : 0; }

// Repeats the limits of QualityLevelFor, so both must change together or the log will name a
// different level from the one applied.
const char* SplashScreen::QualityTextFor(int mb) {
  return mb >= 3000 ? "QUALITY SETTING: Very High" : mb > 1000 ? "QUALITY SETTING: MEDIUM" : "QUALITY SETTING: Very LOW";
}

void SplashScreen::Start() {
  // The device report once at start; the quality stays the engine's until the player chooses.
  LogDeviceInfo();
  Invoke("ShowLoadingScreen", kSplashSeconds, [this] { ShowLoadingScreen(); });
}

// The second delay starts counting here, not in Start, so the menu loads about 7 s after the
// start. Invoking this as an operation queues a menu load of its own.
void SplashScreen::ShowLoadingScreen() {
  if (auto* ads = RXAdsManager::Instance()) ads->hideBanner();
  if (_SplashImg) _SplashImg->gameObject().SetActive(false);
  if (_LoadingScreen) _LoadingScreen->SetActive(true);
  Invoke("LoadMenu", kLoadingSeconds, [this] { LoadMenu(); });
}

void SplashScreen::LoadMenu() { world().LoadScene(kMenuBuildIndex); }

void SplashScreen::SetQualitySettings() {
  // Read once, so the level applied and the text logged come from the same figure.
  int mb = engine::SystemInfo::systemMemorySize();
  engine::QualitySettings::SetQualityLevel(QualityLevelFor(mb));
  world().log().info(deviceInfo + QualityTextFor(mb));
}

void SplashScreen::LogDeviceInfo() {
  using engine::SystemInfo;
  // Puts the common prefix before every line of the report. It takes a string, which is why
  // numbers go through to_string and the two enums through their name functions.
  auto line = [this](const char* label, const std::string& value) { world().log().info(deviceInfo + label + value); };
  line("deviceModel: ", SystemInfo::deviceModel());
  line("deviceName: ", SystemInfo::deviceName());
  line("deviceType: ", engine::DeviceTypeName(SystemInfo::deviceType()));
  line("graphicsDeviceID: ", std::to_string(SystemInfo::graphicsDeviceID()));
  line("graphicsDeviceName: ", SystemInfo::graphicsDeviceName());
  line("graphicsDeviceType: ", engine::GraphicsDeviceTypeName(SystemInfo::graphicsDeviceType()));
  line("graphicsDeviceVendor: ", SystemInfo::graphicsDeviceVendor());
  line("graphicsDeviceVersion: ", SystemInfo::graphicsDeviceVersion());
  line("graphicsMemorySize: ", std::to_string(SystemInfo::graphicsMemorySize()));
  line("maxTextureSize: ", std::to_string(SystemInfo::maxTextureSize()));
  line("operatingSystem: ", SystemInfo::operatingSystem());
  line("processorCount: ", std::to_string(SystemInfo::processorCount()));
  line("processorFrequency: ", std::to_string(SystemInfo::processorFrequency()));
  line("processorType: ", SystemInfo::processorType());
  line("systemMemorySize: ", std::to_string(SystemInfo::systemMemorySize()));
}

void SplashScreen::reflect(engine::FieldVisitor& v) {
  v.required("_SplashImg", _SplashImg);
  v.required("_LoadingScreen", _LoadingScreen);
  v.field("deviceInfo", deviceInfo);
}

void SplashScreen::operations(engine::OperationList& ops) {
  ops.add("ShowLoadingScreen", [this](const engine::OperationArg&) { ShowLoadingScreen(); });
  ops.add("LoadMenu", [this](const engine::OperationArg&) { LoadMenu(); });
  ops.add("SetQualitySettings", [this](const engine::OperationArg&) { SetQualitySettings(); });
  ops.add("LogDeviceInfo", [this](const engine::OperationArg&) { LogDeviceInfo(); });
}

}  // namespace game
