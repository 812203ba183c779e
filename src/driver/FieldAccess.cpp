/*
 * Reads, writes and lists a component's fields by name through visitors that its reflect() drives.
 * For read and write, visit splits the path into segments, a Finder waits for the field that
 * matches, and the outcome lands in an Action shared by nested finders: a value passed to its
 * callback, a store into the field, or an error. dump uses a Dumper, which turns the fields into
 * lines whose left side is again a path. Values travel as FieldValue, which format turns into
 * text.
 */
#include "driver/FieldAccess.h"

#include <charconv>
#include <cstdio>
#include <functional>

#include "driver/ScriptParser.h"
#include "platform/engine/World.h"

namespace driver {

namespace {

using engine::ArrayField;
using engine::FieldFlags;
using engine::FieldVisitor;
using engine::RecordField;
using engine::RefBase;

struct Segment {
  std::string name;     // as reflect() names it: "x", or "list[2]" for an element
  std::string array;    // "list" when this segment is an element, else empty
  std::size_t index = 0;
};

// `list[2].x` gives two segments: name `list[2]` with array `list` and index 2, then name `x`. On
// failure out may hold the segments before the bad one.
bool parsePath(std::string_view path, std::vector<Segment>& out, std::string& error) {
  std::size_t pos = 0;
  while (true) {
    std::size_t dot = path.find('.', pos);
    std::string_view seg = path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    Segment s;
    std::size_t br = seg.find('[');
    std::string_view name = seg.substr(0, br);
    // Catches an empty path, two dots in a row, a dot at the end and a bare `[0]`.
    if (name.empty()) { error = "empty field name in \"" + std::string(path) + "\""; return false; }
    if (br != std::string_view::npos) {
      // Three characters is the least an index takes, as in `[0]`, so `a[]` is refused before the
      // digits are cut out.
      if (seg.back() != ']' || seg.size() < br + 3) { error = "bad index in \"" + std::string(path) + "\""; return false; }
      std::string_view digits = seg.substr(br + 1, seg.size() - br - 2);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s.index);
      // The number must fill the brackets: `a[1][2]` stops at the first `]` and fails, as do a
      // sign, a blank or a value too large for size_t.
      if (ec != std::errc() || p != digits.data() + digits.size()) {
        error = "bad index in \"" + std::string(path) + "\"";
        return false;
      }
      s.array = std::string(name);
      // Rebuilt from the parsed number, so `list[02]` still matches the element name `list[2]`.
      s.name = s.array + "[" + std::to_string(s.index) + "]";
    } else {
      s.name = std::string(name);
    }
    out.push_back(std::move(s));
    if (dot == std::string_view::npos) return true;
    pos = dot + 1;
  }
}

// What to do with the field once found.
struct Action {
  std::function<void(FieldValue&&)> read;          // read mode
  std::string_view writeText;                      // write mode when `writing`
  bool writing = false;
  std::string error;
  bool found = false;
};

// One finder matches one level of the path. Its callbacks have no way to tell reflect() to stop,
// so act_.found is what keeps a later field from matching again.
class Finder final : public FieldVisitor {
 public:
  Finder(const std::vector<Segment>& segs, std::size_t at, Action& act) : segs_(segs), at_(at), act_(act) {}

  void field(std::string_view name, int& v) override { leaf(name, v); }
  void field(std::string_view name, float& v) override { leaf(name, v); }
  void field(std::string_view name, bool& v) override { leaf(name, v); }
  void field(std::string_view name, std::string& v) override { leaf(name, v); }
  void reference(std::string_view name, RefBase& r, FieldFlags) override {
    if (!hits(name)) return;
    act_.found = true;
    if (!act_.writing) {
      FieldValue fv;
      fv.kind = FieldValue::Kind::Ref;
      fv.target = r.object();
      act_.read(std::move(fv));
      return;
    }
    std::string_view t = act_.writeText;
    if (t == "null") { r.assignObject(nullptr); return; }
    engine::World* w = engine::World::currentOrNull();
    // With no current world the lookup counts as a missing object.
    engine::GameObject* go = w ? w->FindIncludingInactive(t) : nullptr;
    if (!go) { act_.error = "no object at " + std::string(t); return; }
    if (r.assignObject(go)) return;
    // A reference to a component type: the first component of that type on the object.
    for (auto& c : go->components())
      if (r.assignObject(c.get())) return;
    act_.error = std::string(t) + " has nothing of the reference's type";
  }
  void array(std::string_view name, ArrayField& a) override {
    const Segment& s = segs_[at_];
    if (s.array == name) {
      act_.found = true;
      if (s.index >= a.size()) {
        act_.error = s.name + ": index out of range (size " + std::to_string(a.size()) + ")";
        return;
      }
      act_.found = false;  // the element itself must still match below
      // The element comes back to this same finder under its full name, such as `list[2]`, so at_
      // stays put; for `list[2].x` record() then goes one level down.
      a.visit(s.index, *this);
      if (!act_.found && act_.error.empty()) act_.error = "no field " + s.name;
      act_.found = true;
      return;
    }
    if (!hits(name)) return;
    act_.found = true;
    if (act_.writing) { act_.error = std::string(name) + " is an array; write an element as " + std::string(name) + "[i]"; return; }
    FieldValue fv;
    fv.kind = FieldValue::Kind::Array;
    fv.size = a.size();
    act_.read(std::move(fv));
  }
  void record(std::string_view name, RecordField& r) override {
    if (segs_[at_].name != name) return;
    if (at_ + 1 < segs_.size()) {
      // The inner finder starts at the next segment and shares act_; this one keeps its level,
      // since the fields still to come are siblings of the record.
      Finder inner(segs_, at_ + 1, act_);
      r.visit(inner);
      return;
    }
    act_.found = true;
    if (act_.writing) { act_.error = std::string(name) + " is a record; name one of its fields"; return; }
    FieldValue fv;
    fv.kind = FieldValue::Kind::Record;
    act_.read(std::move(fv));
  }

 private:
  // The path must end here as well as match; a field with segments left is not the target.
  bool hits(std::string_view name) const {
    return !act_.found && segs_[at_].name == name && at_ + 1 == segs_.size();
  }
  template <class T>
  void leaf(std::string_view name, T& v) {
    // The path goes on but a plain value has nothing inside: `hp.x` on an int hp gets this message
    // instead of a general `no field`.
    if (!act_.found && segs_[at_].name == name && at_ + 1 < segs_.size()) {
      act_.found = true;
      act_.error = std::string(name) + " is not a record";
      return;
    }
    if (!hits(name)) return;
    act_.found = true;
    if (act_.writing) { store(v); return; }
    FieldValue fv;
    if constexpr (std::is_same_v<T, int>) { fv.kind = FieldValue::Kind::Int; fv.i = v; }
    else if constexpr (std::is_same_v<T, float>) { fv.kind = FieldValue::Kind::Float; fv.f = v; }
    else if constexpr (std::is_same_v<T, bool>) { fv.kind = FieldValue::Kind::Bool; fv.b = v; }
    else { fv.kind = FieldValue::Kind::Text; fv.text = v; }
    act_.read(std::move(fv));
  }
  // On bad text the stores leave v as it was and report through act_.error.
  void store(int& v) {
    auto n = ScriptParser::toInt(act_.writeText);
    // The range is checked before the cast, so 2147483648 is refused instead of being cut down to
    // an int.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) { act_.error = "not an int: " + std::string(act_.writeText); return; }
    v = int(*n);
  }
  void store(float& v) {
    auto n = ScriptParser::toNumber(act_.writeText);
    if (!n) { act_.error = "not a number: " + std::string(act_.writeText); return; }
    v = float(*n);
  }
  void store(bool& v) {
    if (act_.writeText == "true") v = true;
    else if (act_.writeText == "false") v = false;
    else act_.error = "not true|false: " + std::string(act_.writeText);
  }
  void store(std::string& v) { v = std::string(act_.writeText); }

  const std::vector<Segment>& segs_;
  std::size_t at_;
  Action& act_;
};

// Writes a line for a plain value with the way to it in prefix_: x inside record pos becomes
// `pos.x = ...`. Nested dumpers share out_, which keeps the lines in reflect() order.
class Dumper final : public FieldVisitor {
 public:
  Dumper(std::string prefix, std::vector<std::string>& out) : prefix_(std::move(prefix)), out_(out) {}
  // Leaves kind unset, relying on a new FieldValue being an Int.
  void field(std::string_view name, int& v) override { FieldValue f; f.i = v; line(name, f); }
  void field(std::string_view name, float& v) override { FieldValue f; f.kind = FieldValue::Kind::Float; f.f = v; line(name, f); }
  void field(std::string_view name, bool& v) override { FieldValue f; f.kind = FieldValue::Kind::Bool; f.b = v; line(name, f); }
  void field(std::string_view name, std::string& v) override { FieldValue f; f.kind = FieldValue::Kind::Text; f.text = v; line(name, f); }
  void reference(std::string_view name, RefBase& r, FieldFlags) override {
    FieldValue f;
    f.kind = FieldValue::Kind::Ref;
    f.target = r.object();
    line(name, f);
  }
  void array(std::string_view name, ArrayField& a) override {
    // Without this line an empty array would not show up at all.
    if (a.size() == 0) { out_.push_back(prefix_ + std::string(name) + " = []"); return; }
    for (std::size_t i = 0; i < a.size(); ++i) a.visit(i, *this);
  }
  void record(std::string_view name, RecordField& r) override {
    Dumper inner(prefix_ + std::string(name) + ".", out_);
    r.visit(inner);
  }

 private:
  void line(std::string_view name, const FieldValue& v) { out_.push_back(prefix_ + std::string(name) + " = " + FieldAccess::format(v)); }
  std::string prefix_;
  std::vector<std::string>& out_;
};

bool visit(engine::Component& c, std::string_view path, Action& act, std::string& error) {
  std::vector<Segment> segs;
  if (!parsePath(path, segs, error)) return false;
  Finder f(segs, 0, act);
  c.reflect(f);
  // The error is looked at before found, because a field can be found and still refuse the text or
  // the index.
  if (!act.error.empty()) { error = act.error; return false; }
  if (!act.found) { error = "no field " + std::string(path) + " on " + c.typeName(); return false; }
  return true;
}

}  // namespace

std::optional<FieldValue> FieldAccess::read(engine::Component& c, std::string_view path, std::string& error) {
  std::optional<FieldValue> out;
  Action act;
  // Runs inside visit, which in read mode returns true after this was called, so out then holds a
  // value.
  act.read = [&](FieldValue&& v) { out = std::move(v); };
  if (!visit(c, path, act, error)) return std::nullopt;
  return out;
}

bool FieldAccess::write(engine::Component& c, std::string_view path, std::string_view text, std::string& error) {
  Action act;
  act.writing = true;
  act.writeText = text;
  return visit(c, path, act, error);
}

std::vector<std::string> FieldAccess::dump(engine::Component& c) {
  std::vector<std::string> out;
  Dumper d("", out);
  c.reflect(d);
  return out;
}

std::string FieldAccess::format(const FieldValue& v) {
  switch (v.kind) {
    case FieldValue::Kind::Int: return std::to_string(v.i);
    case FieldValue::Kind::Float: {
      char buf[32];
      // Six significant digits: 0.1 prints as 0.1 and 1234567 as 1.23457e+06, so close floats can
      // print alike.
      std::snprintf(buf, sizeof buf, "%g", double(v.f));
      return buf;
    }
    case FieldValue::Kind::Bool: return v.b ? "true" : "false";
    case FieldValue::Kind::Text: return ScriptParser::quote(v.text);
    case FieldValue::Kind::Ref: return targetPath(v.target);
    case FieldValue::Kind::Array: return "[" + std::to_string(v.size) + " elements]";
    case FieldValue::Kind::Record: return "{record}";
  }
  return "?";
}

std::string FieldAccess::objectPath(const engine::GameObject& go) {
  std::string path = go.name;
  // Climbs from the object to its root, putting names in front: C, then B/C, then A/B/C.
  for (engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

std::string FieldAccess::targetPath(const engine::Object* target) {
  if (!target) return "null";
  if (auto* go = dynamic_cast<const engine::GameObject*>(target)) return objectPath(*go);
  // A component is shown as the object that holds it, so references to two components of one
  // object read the same.
  if (auto* c = dynamic_cast<const engine::Component*>(target)) return objectPath(c->gameObject());
  return "?";
}

const char* FieldAccess::kindName(FieldValue::Kind k) {
  switch (k) {
    case FieldValue::Kind::Int: return "int";
    case FieldValue::Kind::Float: return "float";
    case FieldValue::Kind::Bool: return "bool";
    case FieldValue::Kind::Text: return "text";
    case FieldValue::Kind::Ref: return "reference";
    case FieldValue::Kind::Array: return "array";
    case FieldValue::Kind::Record: return "record";
  }
  return "?";
}

}  // namespace driver
