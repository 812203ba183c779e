/*
 * Splits the text of a driver address into its parts, then finds the component, object or field
 * value they name in a world. Parsing looks only at the form, so a well-formed address can still
 * fail later against the live scene. Lookups that need a component go through instance(), which
 * applies the place and the number; field reads and object resolution build on it. Failures come
 * back as an empty result with the reason in the caller's error string, passed up unchanged from
 * the inner step.
 */
#include "driver/Address.h"

#include <cctype>
#include <string>

#include "platform/engine/World.h"

namespace driver {

namespace {

// The empty check must come first, because the last line reads s[0]. The casts matter too: the
// cctype functions are undefined for negative char values.
bool isIdent(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return !std::isdigit(static_cast<unsigned char>(s[0]));
}

// "name" or "name[digits]" segments joined by dots.
bool isFieldPath(std::string_view s) {
  std::size_t pos = 0;
  while (true) {
    std::size_t dot = s.find('.', pos);
    std::string_view seg = s.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    std::size_t br = seg.find('[');
    // Without a bracket br is npos and the whole segment is the name. A trailing dot, as in "a.",
    // leaves an empty last segment, which isIdent refuses.
    if (!isIdent(seg.substr(0, br))) return false;
    if (br != std::string_view::npos) {
      // At least one digit must stand between the brackets: "items[2]" has br 5 and size 8, which
      // just passes, while "items[]" has size 7 and fails.
      if (seg.size() < br + 3 || seg.back() != ']') return false;
      for (std::size_t i = br + 1; i + 1 < seg.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(seg[i]))) return false;
    }
    if (dot == std::string_view::npos) return true;
    pos = dot + 1;
  }
}

}  // namespace

namespace {

// "" when `path` is a well-formed object path.
std::string pathProblem(std::string_view path, const std::string& text) {
  std::size_t pos = 0;
  while (true) {
    std::size_t slash = path.find('/', pos);
    // The first test catches a leading or doubled slash, the second an empty path or a trailing
    // slash: in "A/" pos becomes 2, the size. The message quotes text, since path may be only the
    // part before "@".
    if (slash == pos || pos == path.size()) return "bad address \"" + text + "\": empty name in path";
    if (slash == std::string_view::npos) return {};
    pos = slash + 1;
  }
}

}  // namespace

std::optional<Address> Address::parse(std::string_view text, std::string& error) {
  Address a;
  a.text = std::string(text);
  if (text.empty()) { error = "empty address"; return std::nullopt; }
  // The first "@" decides the form, so an object whose name contains one cannot be reached by a
  // plain path.
  std::size_t at = text.find('@');
  if (at == std::string_view::npos) {
    if (auto e = pathProblem(text, a.text); !e.empty()) { error = e; return std::nullopt; }
    a.kind = Kind::Path;
    a.path = a.text;
    return a;
  }
  if (at > 0) {
    if (auto e = pathProblem(text.substr(0, at), a.text); !e.empty()) { error = e; return std::nullopt; }
    a.scope = std::string(text.substr(0, at));
  }
  const std::string forms = "bad address \"" + a.text + "\": expected @Class, @Class.field or @Class.field[i]";
  std::string_view rest = text.substr(at + 1);
  // The class part is cut at the first dot before "#" is looked for. "Root/Child@Gun#2.ammo[0]"
  // gives scope "Root/Child", head "Gun#2", class "Gun", number 2 and field "ammo[0]"; a "#" after
  // the dot lands in the field and is refused there.
  std::size_t dot = rest.find('.');
  std::string_view head = rest.substr(0, dot);
  std::size_t hash = head.find('#');
  std::string_view cls = head.substr(0, hash);
  if (!isIdent(cls)) { error = forms; return std::nullopt; }
  a.className = std::string(cls);
  if (hash != std::string_view::npos) {
    std::string_view num = head.substr(hash + 1);
    // Nine digits at most keep the value within a 32-bit int, and the digits test runs before
    // std::stoi, which would throw on empty or non-numeric text.
    bool digits = !num.empty() && num.size() <= 9;
    for (char c : num) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits || std::stoi(std::string(num)) < 1) {
      error = "bad address \"" + a.text + "\": the instance number after # is 1 or more";
      return std::nullopt;
    }
    a.number = std::stoi(std::string(num));
  }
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
  // The second pass runs only when the first found nothing, so it needs no check for active
  // objects. The callback returns false on a match to end the walk, keeping the first one.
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

// The order has to agree with findInstance: instance() takes the first one from there and later
// numbers from this list, so a difference would make "#1" and "#2" overlap or skip one.
std::vector<engine::Component*> Address::findInstances(const engine::World& w, std::string_view className) {
  std::vector<engine::Component*> out;
  for (bool inactive : {false, true}) {
    w.forEachObject(inactive, [&](engine::GameObject& g) {
      if (inactive && g.activeInHierarchy()) return true;  // listed in the first pass
      for (auto& c : g.components())
        if (c->alive() && c->typeName() == className) out.push_back(c.get());
      return true;
    });
  }
  return out;
}

engine::Component* Address::instance(const engine::World& w, std::string& error) const {
  if (kind == Kind::Path) { error = text + " names an object, not a component"; return nullptr; }
  // Number 0 (not given) and 1 both mean the first, so no full list is needed here.
  if (scope.empty() && number <= 1) {
    engine::Component* c = findInstance(w, className);
    if (!c) error = "no live " + className;
    return c;
  }
  std::vector<engine::Component*> list;
  if (!scope.empty()) {
    engine::GameObject* g = w.FindIncludingInactive(scope);
    if (!g) { error = "no object at " + scope; return nullptr; }
    for (auto& c : g->components())
      if (c->alive() && c->typeName() == className) list.push_back(c.get());
    if (list.empty()) { error = "no " + className + " on " + scope; return nullptr; }
  } else {
    list = findInstances(w, className);
    if (list.empty()) { error = "no live " + className; return nullptr; }
  }
  // After this n is at least 1, and the check below caps it at the list's size, so n - 1 is a
  // valid index.
  std::size_t n = std::size_t(number < 1 ? 1 : number);
  if (n > list.size()) {
    error = "only " + std::to_string(list.size()) + " " + (scope.empty() ? "live " : "") + className +
            (scope.empty() ? "" : " on " + scope) + ", not #" + std::to_string(n);
    return nullptr;
  }
  return list[n - 1];
}

std::optional<FieldValue> Address::readField(const engine::World& w, std::string& error) const {
  if (kind != Kind::Field) { error = text + " is not a field address"; return std::nullopt; }
  engine::Component* c = instance(w, error);
  if (!c) return std::nullopt;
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
      engine::Component* c = instance(w, error);
      return c ? &c->gameObject() : nullptr;
    }
    case Kind::Field: {
      auto v = readField(w, error);
      if (!v) return nullptr;
      if (v->kind != FieldValue::Kind::Ref) {
        // This local hides the member of the same name; its first letter picks the article for the
        // message.
        std::string kind = FieldAccess::kindName(v->kind);
        error = text + " is " + (kind[0] == 'a' || kind[0] == 'i' ? "an " : "a ") + kind + " (" +
                FieldAccess::format(*v) + "), not an object";
        return nullptr;
      }
      if (!v->target) { error = text + " is null"; return nullptr; }
      // A reference may point at an object or at one of its components; a component stands for the
      // object that carries it.
      if (auto* go = dynamic_cast<engine::GameObject*>(v->target)) return go;
      if (auto* comp = dynamic_cast<engine::Component*>(v->target)) return &comp->gameObject();
      error = text + " points at something that is not an object";
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace driver
