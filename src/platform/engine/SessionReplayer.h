#pragma once
// Plays a recorded session (SessionFile.h) again in a fresh world: the tap of the world while it
// lives. prepare() puts the recorded start in place (the store, the generator's state, what the
// game saw of the device and the calendar); then each World::Step is one recorded frame: what
// was done to the world before it is done again, the recorded real length is the frame's, the
// recorded input replaces what was sampled, and outside answers come from the file (no request
// goes out). At each recorded checkpoint the state is taken again and compared part by part;
// the first part that differs stops the replay and says where.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SessionCheck.h"
#include "platform/engine/SessionFile.h"
#include "platform/engine/SessionTap.h"

namespace engine {

class SessionReplayer final : public SessionTap {
 public:
  // Checkpoints are written to `out` as they pass ("checkpoint frame 60: scene MainMenu; ...").
  SessionReplayer(World& w, Session session, SessionCheck::Probe probe, std::ostream& out);
  ~SessionReplayer() override;
  SessionReplayer(const SessionReplayer&) = delete;
  SessionReplayer& operator=(const SessionReplayer&) = delete;

  // The recorded start, before the first frame. The store becomes a memory store with the
  // recorded keys; the outside services get back what they held (World::restoreOutsideState).
  void prepare();
  // Whether another recorded frame is due (none left, or the replay diverged: stop).
  bool frameDue() const { return !diverged_ && next_ < session_.frames.size(); }
  // Runs a recorded command of the scenario driver (a replay of a script run sets it).
  void setCommandRunner(std::function<void(const std::string& command)> run) { runCommand_ = std::move(run); }
  // After the last frame: what came after it (quit) and the last checkpoint.
  void finish();

  const Session& session() const { return session_; }
  std::size_t framesPlayed() const { return next_; }
  int checkpointsMatched() const { return matched_; }
  bool diverged() const { return diverged_.has_value(); }
  // "frame 1234 (20.57 s): player differs: recorded \"...\", replayed \"...\"".
  const std::string& divergence() const { return *diverged_; }

  // SessionTap
  bool outside(World& w, const OutsideEvent& e) override;
  void frameBegin(World& w, float& realSeconds) override;
  void inputSampled(World& w, InputState& input) override;
  void frameEnd(World& w) override;
  std::optional<std::string> answer(World& w, std::string_view channel, std::optional<std::string> live) override;
  bool replaying() const override { return true; }

 private:
  void apply(World& w, const std::vector<OutsideEvent>& events);
  void check(World& w, const std::vector<CheckPart>& recorded, const std::string& where);

  World* world_;
  Session session_;
  SessionCheck::Probe probe_;
  std::ostream& out_;
  std::function<void(const std::string&)> runCommand_;
  std::size_t next_ = 0;     // the frame to play next
  bool inRecordedFrame_ = false;
  bool applying_ = false;    // the replay's own events pass; nothing else from outside does
  bool pinClock_ = false;
  std::vector<bool> taken_;  // this frame's recorded answers already handed out
  InputState::Sampled input_;
  int matched_ = 0;
  std::optional<std::string> diverged_;
};

}  // namespace engine
