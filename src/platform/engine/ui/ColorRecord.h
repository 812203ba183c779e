#pragma once
// Reflects an engine::Color as a nested record with fields r, g, b, a (0..1), so widgets can
// list their colours: ColorRecord::reflect(v, "color", color).
#include <string_view>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class ColorRecord final : public RecordField {
 public:
  explicit ColorRecord(Color& c) : c_(c) {}
  void visit(FieldVisitor& v) override {
    v.field("r", c_.r);
    v.field("g", c_.g);
    v.field("b", c_.b);
    v.field("a", c_.a);
  }
  static void reflect(FieldVisitor& v, std::string_view name, Color& c) {
    ColorRecord r(c);
    v.record(name, r);
  }

 private:
  Color& c_;
};

}  // namespace engine::ui
