#pragma once
#include "platform/engine/Math.h"
// What the world's audio sources did: every Play, PlayOneShot and Stop that took effect, in
// order. The desktop backend plays from it; tests and the driver ("expect sound", "expect
// music") query it. One per world, made on first use by of(). Keeps the newest `capacity`
// entries so a long headless run stays small.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class AudioSource;

class AudioRecorder {
 public:
  enum class Kind { Play, OneShot, Stop };
  struct Entry {
    double time;         // game seconds
    std::string object;  // name of the source's object
    std::string clip;
    Kind kind;
    float volume;        // 0..1; for one-shots the source volume times the volume scale
    bool loop;
    float pitch;
    bool mute;           // recorded but not heard
    uint64_t source;     // instance id of the AudioSource
    Vector3 position{};  // where the source stood when it played
    float spatialBlend = 0;
  };

  static AudioRecorder& of(World& w);

  void record(Entry e);
  const std::deque<Entry>& entries() const { return entries_; }
  // Entries ever recorded (never goes down, also across clear()): entries()[i] is the
  // (recordedCount() - entries().size() + i)-th, so a player can take only the new ones.
  uint64_t recordedCount() const { return recorded_; }
  void clear() { entries_.clear(); }
  void setCapacity(std::size_t n);

  // Clip names of plays and one-shots, oldest first.
  std::vector<std::string> playedClips() const;
  // The newest play or one-shot, or null.
  const Entry* lastPlayed() const;
  // The newest play or one-shot of one source (an object's SFX and music sources apart).
  const Entry* lastPlayedBy(const AudioSource& s) const;
  bool wasPlayed(std::string_view clip) const;

 private:
  std::deque<Entry> entries_;
  uint64_t recorded_ = 0;
  std::size_t capacity_ = 20000;
};

const char* toString(AudioRecorder::Kind k);

}  // namespace engine
