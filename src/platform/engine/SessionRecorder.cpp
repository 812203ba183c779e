/*
 * Builds one SessionFrame at a time from the world's tap calls and hands it to the writer.
 * Whatever happens between frames gathers in pending_; frameBegin moves it into frame_,
 * inputSampled and answer add to that frame, and frameEnd writes it and clears it. Input is kept
 * as differences against last_, so the calls must come in that order, and a frame left out would
 * falsify the input of later ones. The header waits for the first frameBegin, and finish writes
 * whatever is still pending with the end mark.
 */
#include "platform/engine/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
// Bits, not values: 0.0 and -0.0 count as a change, and a NaN with the same bits does not, so it
// is not written again every frame.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameState(const ButtonState& a, const ButtonState& b) { return a.held == b.held && a.down == b.down && a.up == b.up; }
}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::start(World& w, const std::string& path, Identity id,
                                                        SessionCheck::Probe probe, std::string& error) {
  std::unique_ptr<SessionRecorder> r(new SessionRecorder(w, std::move(id), std::move(probe)));
  if (!r->writer_.open(path, error)) return nullptr;
  w.setSessionTap(r.get());
  return r;
}

SessionRecorder::SessionRecorder(World& w, Identity id, SessionCheck::Probe probe)
    : world_(&w), id_(std::move(id)), probe_(std::move(probe)) {}

SessionRecorder::~SessionRecorder() { finish(); }

void SessionRecorder::finish() {
  if (!world_) return;
  World& w = *world_;
  if (w.sessionTap() == this) w.setSessionTap(nullptr);
  // The last checkpoint is taken while the world is still at hand, and only if a frame has begun:
  // before that there is no header for an end mark to follow.
  if (started_ && writer_.isOpen()) writer_.end(pending_, SessionCheck::take(w, startStore_, probe_));
  writer_.close();
  world_ = nullptr;
}

uint32_t SessionRecorder::nameId(const std::string& name) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return uint32_t(i);
  names_.push_back(name);
  return uint32_t(names_.size() - 1);
}

bool SessionRecorder::outside(World&, const OutsideEvent& e) {
  if (writer_.isOpen()) pending_.push_back(e);
  return true;
}

// Replaces what the tap saw a command do with the command's text, so a replay does not do it
// twice. With 2 events pending at the mark and 4 now, the list is cut back to 2 and the command
// becomes the third. If the command stepped a frame, the counts differ and nothing is replaced,
// since the mark no longer fits the list.
void SessionRecorder::commandEnded(const CommandMark& mark, std::string_view text) {
  if (!writer_.isOpen() || frames_ != mark.frames || mark.pending > pending_.size()) return;
  if (!started_) {
    setup_.emplace_back(text);
    return;
  }
  pending_.resize(mark.pending);
  OutsideEvent e;
  e.kind = OutsideEvent::Kind::Command;
  e.text = std::string(text);
  pending_.push_back(std::move(e));
}

void SessionRecorder::frameBegin(World& w, float& realSeconds) {
  if (!writer_.isOpen()) return;
  if (!started_) {
    started_ = true;
    // Calendar time from here runs with the frames, so the replay reads the same dates.
    if (!WallClock::pinned(w)) WallClock::Set(w, WallClock::nowUtc(w));
    SessionHeader h;
    h.buildId = id_.buildId;
    h.dataFingerprint = id_.dataFingerprint;
    h.job = id_.job;
    h.seed = id_.seed;
    h.random = w.random().state();
    const AppState& a = w.app();
    h.platform = a.platform;
    h.screenWidth = a.screenWidth;
    h.screenHeight = a.screenHeight;
    h.safeInsets = a.safeInsets;
    h.systemMemory = SystemInfo::systemMemorySize();
    h.wallClockBase = WallClock::nowUtc(w);
    h.frameStep = w.time().frameStep;
    h.graphics = a.graphics;
    // Kept after the header is written, because each later checkpoint is taken against this same
    // starting store; the replayer passes the header's copy.
    startStore_ = SessionCheck::storeEntries(w.prefs());
    h.store = startStore_;
    h.setup = setup_;
    h.outside = w.outsideState();
    writer_.header(h);
    screenWidth_ = a.screenWidth;
    screenHeight_ = a.screenHeight;
    sceneLoads_ = w.sceneLoadCount();
    // Starting at 3.7 s gives 3, so the first timed checkpoint falls on the first frame that ends
    // at 4.0 s or later.
    lastSecond_ = (long long)std::floor(w.time().realtimeSinceStartup);
  }
  // A window resized between frames: the game reads the new size from this frame on.
  if (w.app().screenWidth != screenWidth_ || w.app().screenHeight != screenHeight_) {
    screenWidth_ = w.app().screenWidth;
    screenHeight_ = w.app().screenHeight;
    OutsideEvent e;
    e.kind = OutsideEvent::Kind::Screen;
    e.width = screenWidth_;
    e.height = screenHeight_;
    pending_.push_back(std::move(e));
  }
  frame_.before.swap(pending_);
  pending_.clear();
  frame_.dt = realSeconds;
}

template <class V, class Diff>
void SessionRecorder::diffNamed(const InputState::Named<V>& now, const InputState::Named<V>& before, Diff&& emit) {
  // Names are only ever added, at the end: entry i of `before` is entry i of `now`.
  for (std::size_t i = 0; i < now.size(); ++i) {
    // An entry past the end of the old list is emitted whatever its value: with 2 names before and
    // 3 now, the third goes out even if it is zero, so the replay has the name too.
    if (i < before.size() && before[i].first == now[i].first && [&] {
          if constexpr (std::is_same_v<V, float>) return sameBits(before[i].second, now[i].second);
          else return sameState(before[i].second, now[i].second);
        }())
      continue;
    emit(now[i].first, now[i].second);
  }
}

void SessionRecorder::inputSampled(World&, InputState& input) {
  if (!writer_.isOpen()) return;
  input.snapshot(now_);
  auto button = [&](InputChange::Kind kind) {
    return [this, kind](const std::string& name, const ButtonState& s) {
      InputChange c;
      c.kind = kind;
      c.name = nameId(name);
      c.state = s;
      frame_.input.push_back(c);
    };
  };
  diffNamed(now_.keys, last_.keys, button(InputChange::Kind::Key));
  diffNamed(now_.buttons, last_.buttons, button(InputChange::Kind::Button));
  diffNamed(now_.axes, last_.axes, [this](const std::string& name, float v) {
    InputChange c;
    c.kind = InputChange::Kind::Axis;
    c.name = nameId(name);
    c.value = v;
    frame_.input.push_back(c);
  });
  // The first frame writes the pointer even when it equals the default, so a replay starts from a
  // recorded position.
  if (!sameState(now_.pointerState, last_.pointerState) || !sameBits(now_.pointer.x, last_.pointer.x) ||
      !sameBits(now_.pointer.y, last_.pointer.y) || frames_ == 0) {
    InputChange c;
    c.kind = InputChange::Kind::Pointer;
    c.state = now_.pointerState;
    c.pos = now_.pointer;
    frame_.input.push_back(c);
  }
  // Fingers are few and come and go: the whole list, whenever any of them changed.
  auto sameTouch = [](const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && sameBits(a.position.x, b.position.x) &&
           sameBits(a.position.y, b.position.y) && sameBits(a.startPosition.x, b.startPosition.x) &&
           sameBits(a.startPosition.y, b.startPosition.y) && sameBits(a.deltaPosition.x, b.deltaPosition.x) &&
           sameBits(a.deltaPosition.y, b.deltaPosition.y);
  };
  if (!std::equal(now_.touches.begin(), now_.touches.end(), last_.touches.begin(), last_.touches.end(), sameTouch)) {
    InputChange c;
    c.kind = InputChange::Kind::Touches;
    c.touches = now_.touches;
    frame_.input.push_back(std::move(c));
  }
  std::swap(last_, now_);
}

std::optional<std::string> SessionRecorder::answer(World& w, std::string_view channel, std::optional<std::string> live) {
  // Between two frames (a click, a command) it belongs to the next: a replay applies what was
  // done between them as that frame begins.
  (void)w;
  if (live && writer_.isOpen() && started_) frame_.answers.emplace_back(std::string(channel), *live);
  return live;
}

void SessionRecorder::frameEnd(World& w) {
  if (!writer_.isOpen()) return;
  const long long second = (long long)std::floor(w.time().realtimeSinceStartup);
  if (w.sceneLoadCount() != sceneLoads_ || second > lastSecond_) {
    sceneLoads_ = w.sceneLoadCount();
    lastSecond_ = second;
    frame_.checkpoint = SessionCheck::take(w, startStore_, probe_);
  }
  writer_.frame(frame_, names_);
  // Counted after the write, so frames_ is still 0 throughout the first frame, which the pointer
  // test in inputSampled relies on.
  ++frames_;
  frame_.before.clear();
  frame_.input.clear();
  frame_.answers.clear();
  frame_.checkpoint.clear();
}

}  // namespace engine
