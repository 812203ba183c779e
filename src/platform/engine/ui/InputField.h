#pragma once
// A single-line text entry. characterLimit counts characters (UTF-8 code points), never bytes,
// so a cut never splits a character.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace engine::ui {

class InputField : public Component {
 public:
  int characterLimit = 0;  // 0 (or less): no limit
  bool interactable = true;
  Ref<Text> textComponent;  // mirrors the text when set
  Event<const std::string&> onValueChanged;  // after each change of the text
  Event<const std::string&> onEndEdit;       // when an entry is finished (ui::Type)

  const std::string& text() const { return text_; }
  // Cut to the limit; fires onValueChanged when the text changed.
  void SetText(std::string_view t);
  void SetTextWithoutNotify(std::string_view t);
  // `t` cut to at most `limit` characters (limit <= 0: unchanged).
  static std::string CutToLimit(std::string_view t, int limit);

  void reflect(FieldVisitor& v) override;

 private:
  std::string text_;
};

}  // namespace engine::ui
