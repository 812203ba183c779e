#pragma once
// Reflects an engine::Vector2 as a nested record with fields x, y:
// Vector2Record::reflect(v, "anchorMin", anchorMin).
#include <string_view>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Vector2Record final : public RecordField {
 public:
  explicit Vector2Record(Vector2& p) : p_(p) {}
  void visit(FieldVisitor& v) override {
    v.field("x", p_.x);
    v.field("y", p_.y);
  }
  static void reflect(FieldVisitor& v, std::string_view name, Vector2& p) {
    Vector2Record r(p);
    v.record(name, r);
  }

 private:
  Vector2& p_;
};

}  // namespace engine::ui
