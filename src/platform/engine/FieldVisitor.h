#pragma once
// Reflection: every component lists its editor and runtime fields, under their design names, in
// one method `reflect(FieldVisitor&)`. Visitors read or write them: the scene check for missing
// references, the driver's @Class.field addresses and "expect field", "dump fields", and the
// reference remapping of Instantiate.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

enum class FieldFlags : unsigned { None = 0, Required = 1 };

class FieldVisitor;

// A view of one array field, element by element.
class ArrayField {
 public:
  virtual ~ArrayField() = default;
  virtual std::size_t size() const = 0;
  // Visits element i as a field named "name[i]".
  virtual void visit(std::size_t i, FieldVisitor& v) = 0;
};

// A view of one nested record (a plain struct with its own reflect()).
class RecordField {
 public:
  virtual ~RecordField() = default;
  virtual void visit(FieldVisitor& v) = 0;
  // True for records of plain numbers (vectors, rotations, colours): a visitor that looks only at
  // references (the scene check, Instantiate's remapping) skips them.
  virtual bool numbersOnly() const { return false; }
};

template <class R>
concept Reflectable = requires(R& r, FieldVisitor& v) { r.reflect(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, int& v) { (void)name; (void)v; }
  virtual void field(std::string_view name, float& v) { (void)name; (void)v; }
  virtual void field(std::string_view name, bool& v) { (void)name; (void)v; }
  virtual void field(std::string_view name, std::string& v) { (void)name; (void)v; }
  virtual void reference(std::string_view name, RefBase& r, FieldFlags flags) { (void)name; (void)r; (void)flags; }
  virtual void array(std::string_view name, ArrayField& a) { (void)name; (void)a; }
  virtual void record(std::string_view name, RecordField& r) { (void)name; (void)r; }

  template <Reflectable R>
  void field(std::string_view name, R& rec);
  // Vectors, rotations and colours travel as records of their float members.
  void field(std::string_view name, Vector2& v);
  void field(std::string_view name, Vector3& v);
  void field(std::string_view name, Quaternion& q);
  void field(std::string_view name, Color& c);

  // Enums and other integral kinds travel as int.
  template <class E>
    requires std::is_enum_v<E>
  void field(std::string_view name, E& v) {
    int i = static_cast<int>(v);
    field(name, i);
    v = static_cast<E>(i);
  }
  template <class T>
  void field(std::string_view name, Ref<T>& r, FieldFlags flags = FieldFlags::None) { reference(name, r, flags); }
  template <class T>
  void required(std::string_view name, Ref<T>& r) { reference(name, r, FieldFlags::Required); }
  template <class T>
  void field(std::string_view name, std::vector<T>& v);
};

namespace detail {
template <class T>
class VectorField final : public ArrayField {
 public:
  VectorField(std::string_view name, std::vector<T>& v) : name_(name), v_(v) {}
  std::size_t size() const override { return v_.size(); }
  void visit(std::size_t i, FieldVisitor& vis) override {
    // "name[i]", composed in a buffer kept across elements (a visitor may keep only a copy).
    element_.assign(name_).push_back('[');
    element_.append(std::to_string(i)).push_back(']');
    const std::string_view n = element_;
    if constexpr (std::is_same_v<T, bool>) {
      bool b = v_[i];
      vis.field(n, b);
      v_[i] = b;
    } else {
      vis.field(n, v_[i]);
    }
  }

 private:
  std::string_view name_;  // the caller's name, alive for the visit
  std::string element_;
  std::vector<T>& v_;
};
template <class R>
class StructField final : public RecordField {
 public:
  explicit StructField(R& r) : r_(r) {}
  void visit(FieldVisitor& v) override { r_.reflect(v); }

 private:
  R& r_;
};
}  // namespace detail

template <Reflectable R>
void FieldVisitor::field(std::string_view name, R& rec) {
  detail::StructField<R> f(rec);
  record(name, f);
}

namespace detail {
template <class F>
class LambdaRecord final : public RecordField {
 public:
  LambdaRecord(F f, bool numbersOnly) : f_(std::move(f)), numbersOnly_(numbersOnly) {}
  void visit(FieldVisitor& v) override { f_(v); }
  bool numbersOnly() const override { return numbersOnly_; }

 private:
  F f_;
  bool numbersOnly_;
};
template <class F>
void visitRecord(FieldVisitor& v, std::string_view name, F f, bool numbersOnly = false) {
  LambdaRecord<F> r(std::move(f), numbersOnly);
  v.record(name, r);
}
}  // namespace detail

inline void FieldVisitor::field(std::string_view name, Vector2& p) {
  detail::visitRecord(*this, name, [&p](FieldVisitor& v) { v.field("x", p.x); v.field("y", p.y); }, true);
}
inline void FieldVisitor::field(std::string_view name, Vector3& p) {
  detail::visitRecord(*this, name, [&p](FieldVisitor& v) { v.field("x", p.x); v.field("y", p.y); v.field("z", p.z); }, true);
}
inline void FieldVisitor::field(std::string_view name, Quaternion& q) {
  detail::visitRecord(*this, name, [&q](FieldVisitor& v) {
    v.field("x", q.x); v.field("y", q.y); v.field("z", q.z); v.field("w", q.w);
  }, true);
}
inline void FieldVisitor::field(std::string_view name, Color& c) {
  detail::visitRecord(*this, name, [&c](FieldVisitor& v) {
    v.field("r", c.r); v.field("g", c.g); v.field("b", c.b); v.field("a", c.a);
  }, true);
}

template <class T>
void FieldVisitor::field(std::string_view name, std::vector<T>& v) {
  detail::VectorField<T> f(name, v);
  array(name, f);
}

}  // namespace engine
