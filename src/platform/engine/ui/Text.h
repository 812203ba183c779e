#pragma once
// A UI text: the string shown in its RectTransform, drawn by the backend.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine::ui {

class Text : public Component {
 public:
  std::string text;
  Color color = Color::black();
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool raycastTarget = true;  // blocks pointer hits on what is drawn below it

  void reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
