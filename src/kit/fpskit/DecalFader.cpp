/*
 * Ages a decal on every update and turns that age into an alpha, giving the object up once it is
 * invisible. Enabling it restarts the cycle, so a pooled object can be used again.
 */
#include "kit/fpskit/DecalFader.h"

#include "platform/engine/World.h"
#include "kit/fpskit/ObjectPool.h"

namespace fpskit {

void DecalFader::OnEnable() {
  age = 0;
  alpha = 1;
}

void DecalFader::Update() {
  age += world().time().deltaTime;
  if (age <= holdTime) return;
  // With holdTime 5 and fadeTime 2, an age of 6 gives 1 - 1/2 = 0.5. A fadeTime of 0 skips the
  // division and ends the decal at once.
  alpha = fadeTime > 0 ? 1 - (age - holdTime) / fadeTime : 0;
  if (alpha <= 0) {
    alpha = 0;
    Release();
  }
}

void DecalFader::Release() {
  ObjectPool* pool = ObjectPool::find(world());
  if (pool && objectPoolIndex > 0 && pool->Recycle(objectPoolIndex, gameObject())) return;
  if (pool) gameObject().transform().SetParent(&pool->transform());
  gameObject().SetActive(false);
}

void DecalFader::reflect(engine::FieldVisitor& v) {
  v.field("holdTime", holdTime);
  v.field("fadeTime", fadeTime);
  v.field("objectPoolIndex", objectPoolIndex);
  v.field("alpha", alpha);
  v.field("age", age);
}

}  // namespace fpskit
