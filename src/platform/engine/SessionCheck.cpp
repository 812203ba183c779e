/*
 * Describes the game's state as named texts that can be compared part by part. take() reads the
 * store again through storeEntries() and walks it beside the starting list, feeding each
 * difference to one running hash. Equal changes give an equal text, however many writes led to
 * them.
 */
#include "platform/engine/SessionCheck.h"

#include <cstdio>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void add(std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;  // ends each piece, so "ab","c" and "a","bc" differ
  }
};

// The leading letter keeps the types apart: integer 1, float 1 and text "1" become "i1", "f1" and
// "s1". Nine significant digits are enough to tell two different floats apart.
std::string valueText(const PrefValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return "i" + std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char b[32];
    std::snprintf(b, sizeof b, "f%.9g", double(*f));
    return b;
  }
  return "s" + std::get<std::string>(v);
}

}  // namespace

std::vector<StoredEntry> SessionCheck::storeEntries(const Prefs& prefs) {
  std::vector<StoredEntry> out;
  // The order of keys() is kept as it comes; the walk in take() needs it ascending.
  for (const std::string& key : prefs.keys()) {
    switch (prefs.typeOf(key).value_or(PrefType::Text)) {
      case PrefType::Int: out.push_back({key, prefs.GetInt(key)}); break;
      case PrefType::Float: out.push_back({key, prefs.GetFloat(key)}); break;
      case PrefType::Text: out.push_back({key, prefs.GetString(key)}); break;
    }
  }
  return out;
}

std::vector<CheckPart> SessionCheck::take(World& w, const std::vector<StoredEntry>& start, const Probe& probe) {
  std::vector<CheckPart> parts;
  parts.push_back({"scene", w.activeSceneName().empty() ? "none" : w.activeSceneName()});
  if (probe) probe(w, parts);
  // Both lists are sorted: one walk finds what was added, changed or deleted.
  const std::vector<StoredEntry> now = storeEntries(w.prefs());
  Fnv f;
  int changed = 0;
  std::size_t i = 0, j = 0;
  while (i < start.size() || j < now.size()) {
    // With a and c at the start and b and c now, a goes in as deleted, b as added, and c only if
    // its value differs. The "-" cannot be mistaken for a value, whose text begins with i, f or s.
    if (j == now.size() || (i < start.size() && start[i].key < now[j].key)) {
      f.add(start[i].key);
      f.add("-");
      ++changed;
      ++i;
    } else if (i == start.size() || now[j].key < start[i].key) {
      f.add(now[j].key);
      f.add(valueText(now[j].value));
      ++changed;
      ++j;
    } else {
      if (!(start[i].value == now[j].value)) {
        f.add(now[j].key);
        f.add(valueText(now[j].value));
        ++changed;
      }
      ++i;
      ++j;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%d changed, %016llx", changed, static_cast<unsigned long long>(f.h));
  parts.push_back({"store", text});
  return parts;
}

}  // namespace engine
