#pragma once
// A live 3D view inside a widget's rectangle (a turntable): the active mesh renderers under
// `model` are framed by their bounds and drawn from a camera circling them at `spin` degrees a
// second of real time, lit by a light of the view's own that goes round with the camera (so the
// model seems to turn under a studio light), at the widget's turn in the UI's draw order: what
// is drawn after it, a screen or a dialog in front, covers it. The widget's own image is drawn first, as the view's background.
// Models shown here sit on kLayer (showOnlyHere), which the world's camera leaves out. Inert
// headless: nothing here moves the model; the turning is the renderer's.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class ModelView : public Component {
 public:
  static constexpr int kLayer = 31;  // the layer of preview models: never drawn by the world's camera

  Ref<GameObject> model;      // the root of what is shown; nothing when empty or inactive
  float yaw = 0;              // degrees round the up axis the camera starts from (0: from -z, facing +z)
  float pitch = 10;           // degrees the camera looks down at the model
  float spin = 20;            // degrees a second of real time; 0 holds still
  float fieldOfView = 30;     // degrees, vertical
  float fill = 0.9f;          // the share of the rectangle's smaller side the model's bounds span
  Vector3 lightDirection{-0.45f, -0.55f, 0.7f};  // where the light shines towards, seen from the camera
                                                // (x right, y up, z ahead): from the upper right
  Color lightColor{1.0f, 0.96f, 0.9f, 1};
  Color ambient{0.5f, 0.52f, 0.58f, 1};

  // Puts `root` and everything under it on kLayer, out of the world camera's sight.
  static void showOnlyHere(GameObject& root);

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
