#pragma once
// Two timers that close a HUD message a fixed time after it is shown.
//   ScriptToClose: once, `time` seconds after start, hides `panel` (offpanel) or hands over from
//                  this object's parent to the parent's second child.
//   scriptToClose: each time its object is enabled, counts up and deactivates the object once
//                  more than timeMax seconds have passed.
// The two names differ only by letter case and share this file.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

class ScriptToClose : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;   // hidden when offpanel
  float time = 3;                          // seconds, game time
  float wfs = 0;                           // runtime: the wait made from `time` at start, seconds
  bool offpanel = false;

  void Start() override;

  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine closeAfterWait();
};

class scriptToClose : public engine::Component {
 public:
  static constexpr float kDefaultTimeMax = 2.49f;   // seconds

  float timeMax = kDefaultTimeMax;   // seconds the object stays after being enabled
  float currentTime = 1;             // runtime: seconds since the last enabling, game time
  bool USeEnable = false;            // keep the editor's timeMax instead of the default

  void OnEnable() override;
  void Update() override;
  void closeFunction();

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
