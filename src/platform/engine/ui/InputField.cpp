/*
 * Stores the field's text cut to its limit, mirrors it to the text component, and notifies
 * listeners of real changes.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/ui/Text.h"

namespace engine::ui {

std::string InputField::CutToLimit(std::string_view t, int limit) {
  if (limit <= 0) return std::string(t);
  int chars = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool lead = (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80;  // not a continuation byte
    // With limit 1, "né" is cut at byte 1, where the second character starts.
    if (lead && ++chars > limit) return std::string(t.substr(0, i));
  }
  return std::string(t);
}

void InputField::SetTextWithoutNotify(std::string_view t) {
  text_ = CutToLimit(t, characterLimit);
  if (textComponent) textComponent->text = text_;
}

void InputField::SetText(std::string_view t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compared after the cut: at limit 3, setting "abcd" over "abc" fires nothing.
  if (text_ == before) return;
  std::string now = text_;  // listeners may set the text again meanwhile
  onValueChanged.Invoke(now);
}

void InputField::reflect(FieldVisitor& v) {
  // Visited before the text, so text written in the same pass is cut to the new limit.
  v.field("characterLimit", characterLimit);
  v.field("interactable", interactable);
  v.field("textComponent", textComponent);
  std::string t = text_;
  v.field("text", t);  // a write here is designer data: no notification
  if (t != text_) SetTextWithoutNotify(t);
}

}  // namespace engine::ui
