/*
 * Turns a text address into an object or a field value in a world. parse only checks the syntax
 * and splits the text into a path, a class name or a class name with a field path; nothing is
 * looked up until readField or resolveObject is called with a world. Both go through findInstance
 * for class addresses, so they agree on which instance is meant. Failures come back as an empty
 * result with the reason in error.
 */
#include "app/Address.h"

#include <cctype>

#include "platform/engine/World.h"

namespace app {

namespace {

bool isIdent(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return !std::isdigit(static_cast<unsigned char>(s[0]));
}

// "name" or "name[digits]" segments joined by dots.
bool isFieldPath(std::string_view s) {
  // Each round checks one segment: "slots[2].count" is checked as "slots[2]", then "count". A
  // trailing dot leaves an empty last segment, which isIdent rejects.
  std::size_t pos = 0;
  while (true) {
    std::size_t dot = s.find('.', pos);
    std::string_view seg = s.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    std::size_t br = seg.find('[');
    if (!isIdent(seg.substr(0, br))) return false;
    if (br != std::string_view::npos) {
      // At least one digit must stand between the brackets: "a[]" has size 3 with br 1 and needs
      // 4, so it fails, while "a[0]" passes.
      if (seg.size() < br + 3 || seg.back() != ']') return false;
      for (std::size_t i = br + 1; i + 1 < seg.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(seg[i]))) return false;
    }
    if (dot == std::string_view::npos) return true;
    pos = dot + 1;
  }
}

}  // namespace

std::optional<Address> Address::parse(std::string_view text, std::string& error) {
  Address a;
  a.text = std::string(text);
  if (text.empty()) { error = "empty address"; return std::nullopt; }
  if (text[0] != '@') {
    std::size_t pos = 0;
    while (true) {
      std::size_t slash = text.find('/', pos);
      // The first test catches a leading or doubled slash, the second a trailing one: in "A/B/"
      // pos ends at 4, the size of the text. Other characters in names are accepted as they are.
      if (slash == pos || pos == text.size()) { error = "bad address \"" + a.text + "\": empty name in path"; return std::nullopt; }
      if (slash == std::string_view::npos) break;
      pos = slash + 1;
    }
    a.kind = Kind::Path;
    a.path = a.text;
    return a;
  }
  std::string_view rest = text.substr(1);
  std::size_t dot = rest.find('.');
  std::string_view cls = rest.substr(0, dot);
  if (!isIdent(cls)) { error = "bad address \"" + a.text + "\": expected @Class, @Class.field or @Class.field[i]"; return std::nullopt; }
  a.className = std::string(cls);
  if (dot == std::string_view::npos) {
    a.kind = Kind::Instance;
    return a;
  }
  std::string_view fld = rest.substr(dot + 1);
  if (!isFieldPath(fld)) { error = "bad address \"" + a.text + "\": expected @Class.field or @Class.field[i]"; return std::nullopt; }
  a.kind = Kind::Field;
  a.field = std::string(fld);
  return a;
}

engine::Component* Address::findInstance(const engine::World& w, std::string_view className) {
  engine::Component* found = nullptr;
  // Two passes, so that an instance on an active object wins over one on an inactive object,
  // whatever their order in the world.
  for (bool inactive : {false, true}) {
    w.forEachObject(inactive, [&](engine::GameObject& g) {
      for (auto& c : g.components())
        if (c->alive() && c->typeName() == className) { found = c.get(); break; }
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

std::optional<FieldValue> Address::readField(const engine::World& w, std::string& error) const {
  if (kind != Kind::Field) { error = text + " is not a field address"; return std::nullopt; }
  engine::Component* c = findInstance(w, className);
  if (!c) { error = "no live " + className; return std::nullopt; }
  return FieldAccess::read(*c, field, error);
}

engine::GameObject* Address::resolveObject(const engine::World& w, std::string& error) const {
  switch (kind) {
    case Kind::Path: {
      engine::GameObject* g = w.FindIncludingInactive(path);
      if (!g) error = "no object at " + path;
      return g;
    }
    case Kind::Instance: {
      engine::Component* c = findInstance(w, className);
      if (!c) { error = "no live " + className; return nullptr; }
      return &c->gameObject();
    }
    case Kind::Field: {
      // A field address names an object only through a reference: either to the object itself or
      // to a component, which stands for the object it sits on. Plain values and null references
      // each get their own error.
      auto v = readField(w, error);
      if (!v) return nullptr;
      if (v->kind != FieldValue::Kind::Ref) {
        std::string kind = FieldAccess::kindName(v->kind);
        error = text + " is " + (kind[0] == 'a' || kind[0] == 'i' ? "an " : "a ") + kind + " (" +
                FieldAccess::format(*v) + "), not an object";
        return nullptr;
      }
      if (!v->target) { error = text + " is null"; return nullptr; }
      if (auto* go = dynamic_cast<engine::GameObject*>(v->target)) return go;
      if (auto* comp = dynamic_cast<engine::Component*>(v->target)) return &comp->gameObject();
      error = text + " points at something that is not an object";
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace app
