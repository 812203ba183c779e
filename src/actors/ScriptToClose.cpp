/*
 * The two closers keep time differently. ScriptToClose runs one coroutine from Start, while
 * scriptToClose counts in Update and begins again from zero on each OnEnable, so the same object
 * can be shown many times.
 */
#include "actors/ScriptToClose.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

void ScriptToClose::Start() {
  wfs = time;
  StartCoroutine(closeAfterWait());
}

engine::Routine ScriptToClose::closeAfterWait() {
  co_await engine::WaitForSeconds{wfs};
  if (offpanel) {
    if (panel) panel->SetActive(false);
    co_return;
  }
  engine::Transform* parent = transform().parent();
  if (parent) {
    parent->gameObject().SetActive(false);
    // Index 1 is the second child, so a parent with fewer than two children skips this step.
    if (parent->childCount() > 1) parent->GetChild(1)->gameObject().SetActive(true);
  }
  gameObject().SetActive(false);
}

void ScriptToClose::reflect(engine::FieldVisitor& v) {
  v.field("panel", panel);
  v.field("time", time);
  v.field("wfs", wfs);
  v.field("offpanel", offpanel);
}

void scriptToClose::OnEnable() {
  // A message shown from a paused panel must still close: game time runs again.
  engine::Time::SetTimeScale(1);
  currentTime = 0;
  // Unless USeEnable is set, a timeMax given in the editor is overwritten on every enable.
  if (!USeEnable) {
    timeMax = kDefaultTimeMax;
    gameObject().SetActive(true);
  }
}

void scriptToClose::Update() {
  currentTime += world().time().deltaTime;
  // Strictly more: at 0.5 s a frame and the default 2.49, the fifth frame reaches 2.5 and closes.
  if (currentTime > timeMax) closeFunction();
}

void scriptToClose::closeFunction() { gameObject().SetActive(false); }

void scriptToClose::reflect(engine::FieldVisitor& v) {
  v.field("timeMax", timeMax);
  v.field("currentTime", currentTime);
  v.field("USeEnable", USeEnable);
}

void scriptToClose::operations(engine::OperationList& ops) {
  ops.add("closeFunction", [this](const engine::OperationArg&) { closeFunction(); });
}

}  // namespace game
