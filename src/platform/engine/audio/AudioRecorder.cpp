/*
 * Keeps a bounded history of what audio sources did, newest entry at the back. Recording appends
 * and then trims from the front, and the queries scan only what is left, so a trimmed or cleared
 * play is no longer found. Stop entries share the deque, and the queries skip them.
 */
#include "platform/engine/audio/AudioRecorder.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"

namespace engine {

AudioRecorder& AudioRecorder::of(World& w) {
  if (auto* r = w.service<AudioRecorder>()) return *r;
  w.setService(std::make_shared<AudioRecorder>());
  return *w.service<AudioRecorder>();
}

void AudioRecorder::record(Entry e) {
  entries_.push_back(std::move(e));
  // Counts before trimming: with capacity 2, a third record leaves two entries and a count of 3.
  ++recorded_;
  while (entries_.size() > capacity_) entries_.pop_front();
}

void AudioRecorder::setCapacity(std::size_t n) {
  capacity_ = n;
  while (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<std::string> AudioRecorder::playedClips() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.kind != Kind::Stop) out.push_back(e.clip);
  return out;
}

// The pointer stays valid through later records until its own entry is trimmed or cleared.
const AudioRecorder::Entry* AudioRecorder::lastPlayed() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->kind != Kind::Stop) return &*it;
  return nullptr;
}

const AudioRecorder::Entry* AudioRecorder::lastPlayedBy(const AudioSource& s) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->kind != Kind::Stop && it->source == s.instanceId()) return &*it;
  return nullptr;
}

bool AudioRecorder::wasPlayed(std::string_view clip) const {
  for (const auto& e : entries_)
    if (e.kind != Kind::Stop && e.clip == clip) return true;
  return false;
}

const char* toString(AudioRecorder::Kind k) {
  switch (k) {
    case AudioRecorder::Kind::Play: return "play";
    case AudioRecorder::Kind::OneShot: return "one-shot";
    case AudioRecorder::Kind::Stop: return "stop";
  }
  return "?";
}

}  // namespace engine
