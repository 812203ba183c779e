/*
 * Tags a preview model's object tree with the view's layer and passes the view's settings to a
 * field visitor.
 */
#include "platform/engine/ui/ModelView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine::ui {

void ModelView::showOnlyHere(GameObject& root) {
  // The object's previous layer is overwritten and not remembered here.
  root.layer = kLayer;
  for (Transform* c : root.transform().children()) showOnlyHere(c->gameObject());
}

void ModelView::reflect(FieldVisitor& v) {
  v.field("model", model);
  v.field("yaw", yaw);
  v.field("pitch", pitch);
  v.field("spin", spin);
  v.field("fieldOfView", fieldOfView);
  v.field("fill", fill);
  v.field("lightDirection", lightDirection);
  v.field("lightColor", lightColor);
  v.field("ambient", ambient);
}

}  // namespace engine::ui
