/*
 * Drives a world from a parsed Session through the same tap calls that recorded it. prepare
 * restores the starting state and must run before the first recorded frame; then frameBegin
 * applies the frame's events and length, inputSampled and answer feed it, and frameEnd looks for
 * answers left over and compares the checkpoint. next_ is the index of the frame being played, and
 * diverged_ keeps the first difference found, after which checkpoints are no longer compared.
 * finish applies what followed the last frame.
 */
#include "platform/engine/SessionReplayer.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiClick.h"

namespace engine {

namespace {

template <class V>
V& entry(InputState::Named<V>& list, const std::string& name) {
  for (auto& e : list)
    if (e.first == name) return e.second;
  return list.emplace_back(name, V{}).second;
}

const char* kindName(OutsideEvent::Kind k) {
  switch (k) {
    case OutsideEvent::Kind::Click: return "click";
    case OutsideEvent::Kind::Slider: return "slider";
    case OutsideEvent::Kind::Type: return "typed entry";
    case OutsideEvent::Kind::Edit: return "typing";
    default: return "event";
  }
}

}  // namespace

SessionReplayer::SessionReplayer(World& w, Session session, SessionCheck::Probe probe, std::ostream& out)
    : world_(&w), session_(std::move(session)), probe_(std::move(probe)), out_(out) {
  w.setSessionTap(this);
}

SessionReplayer::~SessionReplayer() {
  if (world_ && world_->sessionTap() == this) world_->setSessionTap(nullptr);
}

void SessionReplayer::prepare() {
  World& w = *world_;
  const SessionHeader& h = session_.header;
  auto prefs = Prefs::inMemory(w.log());
  for (const StoredEntry& e : h.store) {
    if (auto* i = std::get_if<int32_t>(&e.value)) prefs->SetInt(e.key, *i);
    else if (auto* f = std::get_if<float>(&e.value)) prefs->SetFloat(e.key, *f);
    else prefs->SetString(e.key, std::get<std::string>(e.value));
  }
  prefs->flush();
  w.setPrefs(std::move(prefs));
  w.random().setState(h.random);
  AppState& a = w.app();
  a.platform = h.platform;
  a.screenWidth = h.screenWidth;
  a.screenHeight = h.screenHeight;
  a.safeInsets = h.safeInsets;
  a.systemMemoryOverride = h.systemMemory;
  a.graphics = h.graphics;
  if (h.frameStep > 0) w.time().frameStep = h.frameStep;
  w.restoreOutsideState(h.outside);
  pinClock_ = true;  // at the first frame, as the recorder pinned it
}

// True only while apply runs, which tells a replayed event from one made live.
bool SessionReplayer::outside(World&, const OutsideEvent&) { return applying_; }

void SessionReplayer::apply(World& w, const std::vector<OutsideEvent>& events) {
  applying_ = true;
  for (const OutsideEvent& e : events) {
    using K = OutsideEvent::Kind;
    switch (e.kind) {
      case K::Pause: w.Pause(e.flag); break;
      case K::Quit: w.requestQuit(); break;
      case K::Screen:
        w.app().screenWidth = e.width;
        w.app().screenHeight = e.height;
        // frameBegin copies the header's size into the world after the events: going from 1280 to
        // 1920 wide without this line, it would put 1280 back at once and on every later frame.
        session_.header.screenWidth = e.width;  // kept from here on (a window watching redraws its own)
        session_.header.screenHeight = e.height;
        break;
      case K::Command:
        if (runCommand_) runCommand_(e.text);
        else if (!diverged_) diverged_ = "frame " + std::to_string(next_ + 1) + ": a driver command with no driver to run it";
        break;
      case K::Load: w.LoadScene(e.scene); break;
      case K::Click:
      case K::Slider:
      case K::Type:
      case K::Edit: {
        GameObject* go = OutsideEvent::find(w, e.path);
        bool done = false;
        if (go) {
          if (e.kind == K::Click) done = ui::Click(*go) == ui::ClickResult::Clicked;
          else if (e.kind == K::Slider) done = ui::SetSlider(*go, e.value) == ui::InputResult::Applied;
          else if (e.kind == K::Type) done = ui::Type(*go, e.text) == ui::InputResult::Applied;
          else done = ui::Edit(*go, e.text) == ui::InputResult::Applied;
        }
        // next_ counts from 0 and messages from 1, so a failure with next_ at 11 reads frame 12. A
        // path of 0, 3, 1 that finds nothing prints as object 0/3/1.
        if (!done && !diverged_) {
          std::string path;
          for (uint32_t i : e.path) path += (path.empty() ? "" : "/") + std::to_string(i);
          diverged_ = "frame " + std::to_string(next_ + 1) + ": the recorded " + kindName(e.kind) + " on " +
                      (go ? "'" + go->name + "'" : "object " + path) + (go ? " could not be done" : " finds nothing there");
        }
        break;
      }
    }
  }
  applying_ = false;
}

void SessionReplayer::frameBegin(World& w, float& realSeconds) {
  inRecordedFrame_ = frameDue();
  if (!inRecordedFrame_) return;
  if (pinClock_) {
    pinClock_ = false;
    // Set before the events are applied, so that they too read the recorded date.
    WallClock::Set(w, session_.header.wallClockBase);
  }
  const SessionFrame& f = session_.frames[next_];
  taken_.assign(f.answers.size(), false);  // before the events: what they do may take answers
  apply(w, f.before);
  w.app().screenWidth = session_.header.screenWidth;
  w.app().screenHeight = session_.header.screenHeight;
  realSeconds = f.dt;
}

// input_ carries over from frame to frame because the recording holds only changes: a key pressed
// in frame 5 and next mentioned in frame 9 keeps its state through 6 to 8. The whole state is
// handed over each time.
void SessionReplayer::inputSampled(World&, InputState& input) {
  if (!inRecordedFrame_) return;
  for (const InputChange& c : session_.frames[next_].input) {
    switch (c.kind) {
      case InputChange::Kind::Key: entry(input_.keys, session_.names[c.name]) = c.state; break;
      case InputChange::Kind::Button: entry(input_.buttons, session_.names[c.name]) = c.state; break;
      case InputChange::Kind::Axis: entry(input_.axes, session_.names[c.name]) = c.value; break;
      case InputChange::Kind::Pointer:
        input_.pointerState = c.state;
        input_.pointer = c.pos;
        break;
      case InputChange::Kind::Touches: input_.touches = c.touches; break;
    }
  }
  input.restore(input_);
}

std::optional<std::string> SessionReplayer::answer(World& w, std::string_view channel, std::optional<std::string>) {
  // Before the first recorded frame (a script's set-up) the world answers for itself.
  if (!inRecordedFrame_) return std::nullopt;
  const auto& answers = session_.frames[next_].answers;
  // Takes the first answer on the channel that is not yet taken. With http A, ads B, http C
  // recorded, two http requests get A and then C, and a third gets nothing.
  for (std::size_t i = 0; i < answers.size(); ++i)
    if (!taken_[i] && answers[i].first == channel) {
      taken_[i] = true;
      return answers[i].second;
    }
  // Only a channel with a question mark counts as a divergence when it finds no answer; on the
  // others, finding nothing is an ordinary result.
  if (channel.find('?') != std::string_view::npos && !diverged_) {
    char where[64];
    std::snprintf(where, sizeof where, "frame %zu (%.2f s)", next_ + 1, w.time().realtimeSinceStartup);
    diverged_ = std::string(where) + ": the game asked " + std::string(channel) + ", which the recording does not answer there";
  }
  return std::nullopt;
}

// Parts are matched by position and name, and the first mismatch ends the check. Extra parts at
// the end of the replayed list are not compared. The printed line and matched_ cover only
// checkpoints whose recorded parts all agree.
void SessionReplayer::check(World& w, const std::vector<CheckPart>& recorded, const std::string& where) {
  if (recorded.empty() || diverged_) return;
  const std::vector<CheckPart> now = SessionCheck::take(w, session_.header.store, probe_);
  std::string line = "checkpoint " + where + ":";
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const CheckPart* mine = i < now.size() && now[i].name == recorded[i].name ? &now[i] : nullptr;
    if (!mine || mine->text != recorded[i].text) {
      diverged_ = where + ": " + recorded[i].name + " differs: recorded \"" + recorded[i].text + "\", replayed \"" +
                  (mine ? mine->text : std::string("(no such part)")) + "\"";
      return;
    }
    line += (i ? "; " : " ") + recorded[i].name + " " + recorded[i].text;
  }
  ++matched_;
  out_ << line << '\n';
}

void SessionReplayer::frameEnd(World& w) {
  if (!inRecordedFrame_) return;
  inRecordedFrame_ = false;
  const SessionFrame& f = session_.frames[next_];
  ++next_;
  char where[64];
  std::snprintf(where, sizeof where, "frame %zu (%.2f s)", next_, w.time().realtimeSinceStartup);
  // Leftovers are looked for before the checkpoint, since an answer not taken can explain a state
  // that differs, and only the first message is kept.
  for (std::size_t i = 0; i < f.answers.size() && !diverged_; ++i)
    if (!taken_[i]) diverged_ = std::string(where) + ": the game did not take the recorded " + f.answers[i].first + " answer";
  check(w, f.checkpoint, where);
}

void SessionReplayer::finish() {
  // Does nothing while a recorded frame is still unplayed, as the last events belong after all of
  // them. Without an end mark the final checkpoint is not compared.
  if (diverged_ || next_ < session_.frames.size()) return;
  World& w = *world_;
  apply(w, session_.after);
  if (session_.ended) check(w, session_.finalCheckpoint, "end");
}

}  // namespace engine
