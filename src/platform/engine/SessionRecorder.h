#pragma once
// Records a world's session to a file (SessionFile.h) while it plays, window or headless: the
// tap of the world from construction to finish(). The first frame writes the header (the store,
// the generator's state, what the game saw of the device) and pins the wall clock, so calendar
// time runs with the frames' real time and replays with it. Each frame is written when it ends,
// in one write, so a run that dies keeps every whole frame before its death. Recording changes
// nothing the game sees.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SessionCheck.h"
#include "platform/engine/SessionFile.h"
#include "platform/engine/SessionTap.h"

namespace engine {

class SessionRecorder final : public SessionTap {
 public:
  struct Identity {
    std::string buildId, dataFingerprint, job;
    std::optional<uint64_t> seed;
  };

  // Opens `path` and taps `w`; null with `error` set when the file cannot be written.
  static std::unique_ptr<SessionRecorder> start(World& w, const std::string& path, Identity id,
                                                SessionCheck::Probe probe, std::string& error);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Writes what came after the last frame and the end mark, and lets go of the world. Idempotent.
  void finish();
  uint64_t bytesWritten() const { return writer_.bytesWritten(); }
  long long framesWritten() const { return frames_; }
  // Why recording stopped early (a write failed); empty while it goes on.
  const std::string& error() const { return writer_.error(); }

  // A command of the scenario driver: what it does to the world between two frames is kept as
  // the command itself, replayed by a driver (a `pref set`, a `call`, an `enemy kill` reach the
  // world by ways no tap sees). A command that steps frames (`frames`, `wait`) is kept as the
  // frames it stepped; one before the first frame goes to the header's setup (what it did to the
  // world is kept too: a scene it asked for).
  struct CommandMark {
    std::size_t pending = 0;
    long long frames = 0;
  };
  CommandMark commandBegins() const { return {pending_.size(), frames_}; }
  void commandEnded(const CommandMark& mark, std::string_view text);

  // SessionTap
  bool outside(World& w, const OutsideEvent& e) override;
  void frameBegin(World& w, float& realSeconds) override;
  void inputSampled(World& w, InputState& input) override;
  void frameEnd(World& w) override;
  std::optional<std::string> answer(World& w, std::string_view channel, std::optional<std::string> live) override;
  bool replaying() const override { return false; }

 private:
  SessionRecorder(World& w, Identity id, SessionCheck::Probe probe);
  uint32_t nameId(const std::string& name);
  template <class V, class Diff>
  void diffNamed(const InputState::Named<V>& now, const InputState::Named<V>& before, Diff&& emit);

  World* world_;
  Identity id_;
  SessionCheck::Probe probe_;
  SessionWriter writer_;
  bool started_ = false;
  long long frames_ = 0;
  std::vector<StoredEntry> startStore_;
  std::vector<std::string> setup_;
  SessionFrame frame_;                 // the frame being recorded
  std::vector<OutsideEvent> pending_;  // done since the last frame ended
  InputState::Sampled last_, now_;
  std::vector<std::string> names_;
  int screenWidth_ = -1, screenHeight_ = -1;
  int sceneLoads_ = 0;
  long long lastSecond_ = 0;  // whole seconds of real time at the last checkpoint
};

}  // namespace engine
