#pragma once
// The driver's three address forms:
//   Root/Child/Leaf       an object by names: the active scene first, then objects that survive
//                         scene loads; inactive objects are found too
//   @Class                the object of the live instance of that component class (typeName())
//   @Class.field          the object a reference field points to (or the field itself for values);
//   @Class.field[i]       an element of an array field; "rec.name" reaches into records
// The instance, when several live, is chosen by number or by place:
//   @Class#N              the N-th live instance (from 1), in the order findInstance looks
//   Root/Child@Class      the instance on the object at that path (combinable: Root/Child@Class#2
//                         for the second one on that object)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/FieldAccess.h"

namespace engine {
class World;
class GameObject;
class Component;
}  // namespace engine

namespace driver {

class Address {
 public:
  enum class Kind { Path, Instance, Field };

  // Checks the form only (nothing is looked up); nothing with `error` set when malformed.
  static std::optional<Address> parse(std::string_view text, std::string& error);

  // The live instance of a component class: components on active objects first, then on inactive
  // ones (a panel switched off still has its component); templates never count.
  static engine::Component* findInstance(const engine::World& w, std::string_view className);
  // Every live instance in that order: components on active objects in hierarchy order, then
  // those on inactive ones.
  static std::vector<engine::Component*> findInstances(const engine::World& w, std::string_view className);

  // The instance an Instance or Field address names (its number and place applied); null with
  // `error` set ("no live Foo", "only 2 live Foo, not #3", "no Foo on A/B").
  engine::Component* instance(const engine::World& w, std::string& error) const;

  // The object named; null with `error` set ("no object at A/B", "no live Foo", "@Foo.bar is null",
  // "@Foo.count is an int (3), not an object").
  engine::GameObject* resolveObject(const engine::World& w, std::string& error) const;
  // The field value of a Field address; nothing with `error` set.
  std::optional<FieldValue> readField(const engine::World& w, std::string& error) const;

  Kind kind = Kind::Path;
  std::string text;       // as written
  std::string path;       // Path
  std::string className;  // Instance, Field
  std::string scope;      // Instance, Field: the path before "@" ("" = anywhere)
  int number = 0;         // Instance, Field: N of "#N" (0 = not given, the first)
  std::string field;      // Field: "name", "name[i]", "rec.name"
};

}  // namespace driver
