#pragma once
// A bullet-hole decal that fades out: after `holdTime` its alpha falls to 0 over `fadeTime`
// (game seconds), then it is handed back to the object pool (or deactivated without one).
#include "platform/engine/Component.h"

namespace fpskit {

class DecalFader : public engine::Component {
 public:
  float holdTime = 5;
  float fadeTime = 2;
  int objectPoolIndex = 0;   // 0: not pooled
  float alpha = 1;           // runtime
  float age = 0;             // runtime, seconds since enabled

  void OnEnable() override;
  void Update() override;
  // Moves the decal under the pool's transform, inactive (used when its carrier is picked up).
  void Release();

  void reflect(engine::FieldVisitor& v) override;
};

}  // namespace fpskit
