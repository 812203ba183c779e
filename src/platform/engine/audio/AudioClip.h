#pragma once
// A sound as the game refers to it: a name and its length. A small value, held by copy in
// sources and designer lists (so lists of clips reflect as records); an empty name is "no clip".
#include <string>

#include "platform/engine/FieldVisitor.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds; 0 when unknown: a non-looping play then lasts until stopped

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !empty(); }
  bool operator==(const AudioClip&) const = default;

  void reflect(FieldVisitor& v) {
    v.field("name", name);
    v.field("length", length);
  }
};

}  // namespace engine
