#pragma once
// The first scene's component: the splash picture for 2 s, then the loading screen for 5 s, then
// the main menu (build index 1). Also offers two start-up operations: a device report written to
// the log, and a graphics quality chosen by the device's memory.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace game {

class SplashScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _SplashImg;
  engine::Ref<engine::GameObject> _LoadingScreen;
  std::string deviceInfo = "DEVICE INFO: ";  // prefix of the diagnostic lines

  static constexpr float kSplashSeconds = 2;   // game time the picture shows
  static constexpr float kLoadingSeconds = 5;  // game time the loading screen shows
  static constexpr int kMenuBuildIndex = 1;

  // The engine quality level for a device memory in MB, and its diagnostic text.
  static int QualityLevelFor(int systemMemoryMB);
  static const char* QualityTextFor(int systemMemoryMB);

  void ShowLoadingScreen();
  void LoadMenu();
  void SetQualitySettings();
  void LogDeviceInfo();

  void Start() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
