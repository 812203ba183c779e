#pragma once
// Frame-rate meter drawn as an immediate-mode label across the top of the screen: the smoothed
// frame time in milliseconds and the frames per second it gives.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class FPSDisplay : public engine::Component {
 public:
  // --- runtime ---
  float deltaTime = 0;  // smoothed real frame time, seconds; 0 at creation

  void Update() override;
  void OnGUI() override;

  // "{ms:0.0} ms ({fps:0.} fps)" for a smoothed frame time in seconds.
  static std::string FormatLabel(float smoothedSeconds);

  void reflect(engine::FieldVisitor& v) override;

 private:
  std::string label_;     // the last label drawn
  float labelFor_ = -1;   // the deltaTime it was formatted for
};

}  // namespace game
