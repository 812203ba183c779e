/*
 * Adds the script commands that set up and check ads, analytics, sounds, opened addresses and the
 * configuration server. registerServiceCommands first puts in the ads and analytics services the
 * world lacks, then starts a refusing local server, and only then adds the commands. A command
 * pairs a check of its arguments with a handler, and the handlers index and convert arguments
 * without testing them again, so loosening a check means revisiting its handler. Handlers that
 * need a simulated service get it through network() or analytics(), which fail the command
 * themselves. The starting setup and `net config` share one server through pointAt, so a new
 * configuration replaces the previous one.
 */
#include "driver/ServiceDriverCommands.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "driver/ScenarioDriver.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "services/RXAnalyticsServerController.h"
#include "services/SimulatedAdNetworkTicker.h"

namespace driver {

namespace {

// The configuration server of `net config`: answers every request with one canned status and body
// (or holds connections silent, or is a port that refuses). 127.0.0.1 only; every wait bounded.
class LocalConfigServer {
 public:
  // Answer replies to requests, Silent accepts connections and leaves them open without a byte, so
  // the client runs into its own timeout, and Refuse only occupies a port.
  enum class Mode { Answer, Silent, Refuse };
  LocalConfigServer(Mode mode, int status, std::string body) : mode_(mode), status_(status), body_(std::move(body)) {
    // The address below leaves the port at 0, which lets the system pick a free one, so parallel
    // runs do not collide. getsockname then reads back the port that was chosen. If any of these
    // calls fails, port() stays 0 and no thread is started.
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(a.sin_port);
    if (mode_ == Mode::Refuse) return;  // bound, never listening: connections are refused
    ::listen(fd_, 8);
    // Started last, when the members that run() reads have their final values. In Refuse mode this
    // point is not reached, which is why the destructor asks whether the thread is joinable.
    thread_ = std::thread([this] { run(); });
  }
  // The order matters: the flag ends the loop, the join waits for it, and only then are the
  // sockets closed, so the thread cannot poll or accept on a closed descriptor. After the join
  // held_ can be read without a lock.
  ~LocalConfigServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int h : held_) ::close(h);
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms limit is what lets the loop see stop_ while no client connects. A timeout and a
      // poll error both go back to the loop's condition.
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      if (mode_ == Mode::Silent) {
        // Kept open until the destructor; closing it here would end the client's wait at once
        // instead of letting it time out.
        held_.push_back(c);
        continue;
      }
      char buf[4096];
      pollfd r{c, POLLIN, 0};
      // One read of at most 4096 bytes, waited for at most a second. What was asked does not
      // matter, because the reply is the same for any path or method.
      if (::poll(&r, 1, 1000) > 0) (void)::recv(c, buf, sizeof buf, 0);
      // Content-Length is the byte count of the body, so a body of 12 bytes is announced as 12 and
      // an empty one as 0. MSG_NOSIGNAL below keeps a client that has already hung up from ending
      // the process with SIGPIPE.
      std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
      (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  Mode mode_;
  int status_;
  std::string body_;
  int fd_ = -1;
  int port_ = 0;
  // Written by the destroying thread and read by the server thread, hence atomic.
  std::atomic<bool> stop_{false};
  std::vector<int> held_;  // server thread only
  std::thread thread_;
};

// On null the command has already been failed with a message, so callers just return and must not
// report a second result.
sdk::SimulatedAdNetwork* network(CommandContext& ctx) {
  auto* net = game::SimulatedAdNetworkTicker::networkOf(ctx.world());
  if (!net) ctx.fail("the ads SDK is not the simulated network");
  return net;
}

// Same contract as network(): null means the failure is already reported. The cast also gives null
// when the world has no analytics service at all.
sdk::RecordingAnalytics* analytics(CommandContext& ctx) {
  auto* rec = dynamic_cast<sdk::RecordingAnalytics*>(ctx.world().service<sdk::Analytics>());
  if (!rec) ctx.fail("the analytics SDK is not the recording one");
  return rec;
}

// For failure messages: {"a", "b"} becomes "a, b", and an empty list becomes "(none)" so that the
// message does not end in nothing.
std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : ", ") + e;
  return s.empty() ? "(none)" : s;
}

// As with the other checks here, an empty result accepts the arguments and any other text is the
// message that rejects them.
std::string oneQuoted(const ScriptArgs& args) {
  return args.size() == 1 ? "" : "expects one quoted text";
}

// `expect events A, B, C`: the names of a comma-separated list. A quoted name is one item; an
// unquoted word is split at its commas ("a," "b" ",c" and "a,b,c" are the same list).
std::string eventList(const ScriptArgs& args, std::vector<std::string>& items) {
  // Commas are kept as entries of their own, so that the second loop can check that names and
  // commas alternate however the words were split. The flag tells a separator from a quoted name
  // that is itself a comma.
  std::vector<std::pair<bool, std::string>> seq;  // (is an item, text)
  for (const ScriptArg& a : args) {
    if (a.quoted) {
      seq.push_back({true, a.text});
      continue;
    }
    std::size_t pos = 0;
    // The bound includes the end of the text, so a trailing comma gets one more round: in "a," the
    // second round starts at 2, finds an empty piece and no further comma, and stops. Empty pieces
    // are dropped here and show up below as two commas in a row or a comma at an end.
    while (pos <= a.text.size()) {
      std::size_t comma = a.text.find(',', pos);
      std::string piece = a.text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
      if (!piece.empty()) seq.push_back({true, piece});
      if (comma == std::string::npos) break;
      seq.push_back({false, ","});
      pos = comma + 1;
    }
  }
  items.clear();
  const std::string usage = "expected NAME, NAME, ... (names separated by commas)";
  for (std::size_t i = 0; i < seq.size(); ++i) {
    // Names belong at even places and commas at odd ones. "a,b" gives a name, a comma and a name
    // and passes; "a b" has a name at place 1 and "a,,b" a comma at place 2, so both are refused.
    if (seq[i].first != (i % 2 == 0)) return usage;
    if (seq[i].first) items.push_back(seq[i].second);
  }
  // A correct list has an odd number of entries, n names and n - 1 commas. "a," has two entries
  // and passes the loop above, so the trailing comma is caught only here.
  if (items.empty() || seq.size() % 2 == 0) return usage;
  return {};
}

// Throws the list away and keeps the verdict. runEvents parses the words again and ignores the
// message, so it depends on this check for a list with at least one name.
std::string checkEvents(const ScriptArgs& a) {
  std::vector<std::string> items;
  return eventList(a, items);
}

// The names must all have been logged in this order; other events may come between them.
void runEvents(CommandContext& ctx, const ScriptArgs& a) {
  auto* rec = analytics(ctx);
  if (!rec) return;
  std::vector<std::string> want;
  eventList(a, want);
  const auto& events = rec->events();
  // Counts how many wanted names have been matched so far, taking the earliest match for the next
  // one. For "a, b" and the log x, a, y, b it becomes 1 at a and 2 at b. A log entry is used up by
  // its match, so "a, a" needs a logged twice.
  std::size_t found = 0;
  for (std::size_t i = 0; i < events.size() && found < want.size(); ++i)
    if (events[i] == want[found]) ++found;
  if (found == want.size()) return ctx.pass();
  // Names the first gap: with a matched and b missing after it, the message says no "b" after "a".
  // The name before exists only when found is above 0, hence the separate case.
  std::string why = found == 0 ? "no " + ScriptParser::quote(want[0])
                               : "no " + ScriptParser::quote(want[found]) + " after " + ScriptParser::quote(want[found - 1]);
  ctx.fail(why + "; events: " + join(events));
}

// The sound manager's object carries the effects source first, the music source second; music
// is what plays looping.
std::vector<std::string> clipsPlayed(CommandContext& ctx, bool music) {
  // In order of play, with repeats kept. Stop entries are skipped because they do not show that a
  // clip was started.
  std::vector<std::string> seen;
  for (const auto& e : engine::AudioRecorder::of(ctx.world()).entries()) {
    if (e.kind == engine::AudioRecorder::Kind::Stop) continue;
    if (e.loop == music) seen.push_back(e.clip);
  }
  return seen;
}

bool contains(const std::vector<std::string>& v, const std::string& x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Reads a[0] directly, so both verbs that use it must demand exactly one argument in the table
// below.
void expectNoClip(CommandContext& ctx, const ScriptArgs& a, bool music) {
  auto seen = clipsPlayed(ctx, music);
  if (!contains(seen, a[0].text)) ctx.pass();
  else ctx.fail("played: " + join(seen));
}
void runNoSound(CommandContext& ctx, const ScriptArgs& a) { expectNoClip(ctx, a, false); }
void runNoMusic(CommandContext& ctx, const ScriptArgs& a) { expectNoClip(ctx, a, true); }

// With no argument: nothing of the kind at all; with one: not that one.
void expectNone(CommandContext& ctx, const ScriptArgs& a, const std::vector<std::string>& seen, const char* what) {
  // The empty case has to be decided first, since a[0] exists only when an argument was given.
  bool ok = a.empty() ? seen.empty() : !contains(seen, a[0].text);
  if (ok) ctx.pass();
  else ctx.fail(std::string(what) + ": " + join(seen));
}
void runNoUrl(CommandContext& ctx, const ScriptArgs& a) { expectNone(ctx, a, ctx.world().app().openedUrls, "opened"); }
void runNoInterstitial(CommandContext& ctx, const ScriptArgs& a) {
  if (auto* net = network(ctx)) expectNone(ctx, a, net->interstitialsShown(), "shown");
}
void runNoRewarded(CommandContext& ctx, const ScriptArgs& a) {
  if (auto* net = network(ctx)) expectNone(ctx, a, net->rewardedShown(), "shown");
}

// The two numbers are the fewest and the most arguments a verb takes. A null check marks a verb
// with no rule beyond that count; the handlers that read a[0] unconditionally need a least count
// of 1.
constexpr ScenarioDriver::VerbEntry kAbsenceVerbs[] = {
    {"expect events", 1, 1000, "expect events NAME, NAME, ...", checkEvents, runEvents},
    {"expect no sound", 1, 1, "expect no sound \"clip\"", nullptr, runNoSound},
    {"expect no music", 1, 1, "expect no music \"clip\"", nullptr, runNoMusic},
    {"expect no url", 0, 1, "expect no url [\"address\"]", nullptr, runNoUrl},
    {"ads expect no interstitial", 0, 1, "ads expect no interstitial [PLACEMENT]", nullptr, runNoInterstitial},
    {"ads expect no rewarded", 0, 1, "ads expect no rewarded [PLACEMENT]", nullptr, runNoRewarded},
};

}  // namespace

// Services already in the world are left as they are, and commands that need the simulated ones
// then fail with a message from network() or analytics(). Calling this also repoints the
// configuration controller, which is a single shared instance.
void registerServiceCommands(ScenarioDriver& driver) {
  engine::World& w = driver.world();
  if (!w.service<sdk::AdsMediation>()) {
    game::SimulatedAdNetworkTicker::install(w, std::make_shared<sdk::SimulatedAdNetwork>(w.log()));
  }
  if (!w.service<sdk::Analytics>()) w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
  // Offline unless a script serves a document: the configuration request goes to a refusing port.
  auto server = std::make_shared<std::unique_ptr<LocalConfigServer>>();
  // The holder is captured by value, so the copy of this lambda inside the `net config` command
  // keeps the server alive after this function returns. The new server is built before the
  // assignment destroys the old one; both are bound for a moment, so the new one gets a different
  // port. Its port is known as soon as the constructor ends, so the address can be set right
  // after.
  auto pointAt = [server](LocalConfigServer::Mode mode, int status, std::string body) {
    *server = std::make_unique<LocalConfigServer>(mode, status, std::move(body));
    const std::string url = "http://127.0.0.1:" + std::to_string((*server)->port()) + "/";
    auto& ctl = game::RXAnalyticsServerController::Instance();
    ctl.baseURLOverride = url;  // survives the bootstrap loading the configured addresses
    ctl.allowLoopbackHttp = true;
  };
  pointAt(LocalConfigServer::Mode::Refuse, 0, "");

  driver.addCommand("ads rewarded", {[](const ScriptArgs& a) {
                                       return a.size() == 1 ? ScenarioDriver::oneOf(a[0], {"complete", "closed", "unavailable"})
                                                            : "usage: ads rewarded complete|closed|unavailable";
                                     },
                                     [](CommandContext& ctx, const ScriptArgs& a) {
                                       auto* net = network(ctx);
                                       if (!net) return;
                                       using O = sdk::SimulatedAdNetwork::RewardedOutcome;
                                       // Leaves the next outcome untouched. The other two words
                                       // switch availability back on first, so a script can go
                                       // from unavailable to complete with one command.
                                       if (a[0].text == "unavailable") return net->setRewardedAvailable(false);
                                       net->setRewardedAvailable(true);
                                       net->setNextRewardedOutcome(a[0].text == "complete" ? O::Completed : O::ClosedEarly);
                                     }});
  driver.addCommand("ads interstitial", {[](const ScriptArgs& a) {
                                           return a.size() == 1 ? ScenarioDriver::oneOf(a[0], {"ready", "none"})
                                                                : "usage: ads interstitial ready|none";
                                         },
                                         [](CommandContext& ctx, const ScriptArgs& a) {
                                           auto* net = network(ctx);
                                           if (!net) return;
                                           net->setInterstitialReady(a[0].text == "ready");
                                           if (a[0].text == "none") net->setFill(false);
                                         }});
  driver.addCommand("ads by player", {[](const ScriptArgs& a) -> std::string {
                                        if (a.empty()) return "";
                                        // Both times or neither: a single number would leave open
                                        // which of the two it sets.
                                        if (a.size() != 2) return "usage: ads by player [CLOSE_SECONDS VIDEO_SECONDS]";
                                        if (auto e = ScenarioDriver::number(a[0], "close seconds", 0); !e.empty()) return e;
                                        return ScenarioDriver::number(a[1], "video seconds", 0);
                                      },
                                      [](CommandContext& ctx, const ScriptArgs& a) {
                                        auto* net = network(ctx);
                                        if (!net) return;
                                        net->setPresentation(sdk::SimulatedAdNetwork::Presentation::Player);
                                        // Without arguments both defaults are set again, 5 and 15
                                        // seconds, even if an earlier command chose others. "ads
                                        // by player 3 10" sets 3 and 10.
                                        net->setCloseDelay(a.empty() ? 5.0 : std::stod(a[0].text));
                                        net->setVideoLength(a.empty() ? 15.0 : std::stod(a[1].text));
                                      }});
  driver.addCommand("ads instant", {[](const ScriptArgs& a) { return ScenarioDriver::arity(a, 0, 0, "ads instant"); },
                                    [](CommandContext& ctx, const ScriptArgs&) {
                                      if (auto* net = network(ctx)) net->setPresentation(sdk::SimulatedAdNetwork::Presentation::Instant);
                                    }});
  // Builds both verbs from one body. The flag is captured by value because the handler runs long
  // after this lambda's parameter is gone. The placement may stand anywhere in the list of shown
  // ads, so an old showing still counts.
  auto expectShown = [](bool rewarded) {
    return CommandHandler{[](const ScriptArgs& a) { return ScenarioDriver::arity(a, 1, 1, "ads expect interstitial|rewarded PLACEMENT"); },
                          [rewarded](CommandContext& ctx, const ScriptArgs& a) {
                            auto* net = network(ctx);
                            if (!net) return;
                            const auto& shown = rewarded ? net->rewardedShown() : net->interstitialsShown();
                            if (std::find(shown.begin(), shown.end(), a[0].text) != shown.end()) ctx.pass();
                            else ctx.fail("shown: " + join(shown));
                          }};
  };
  driver.addCommand("ads expect interstitial", expectShown(false));
  driver.addCommand("ads expect rewarded", expectShown(true));
  driver.addCommand("ads expect banner", {[](const ScriptArgs& a) {
                                            return a.size() == 1 ? ScenarioDriver::oneOf(a[0], {"shown", "hidden", "destroyed"})
                                                                 : "usage: ads expect banner shown|hidden|destroyed";
                                          },
                                          [](CommandContext& ctx, const ScriptArgs& a) {
                                            auto* net = network(ctx);
                                            if (!net) return;
                                            using B = sdk::SimulatedAdNetwork::BannerState;
                                            // The last branch needs no test of its own, because
                                            // the check admits only these three words.
                                            const B want = a[0].text == "shown" ? B::Shown : a[0].text == "hidden" ? B::Hidden : B::Destroyed;
                                            if (net->bannerState() == want) ctx.pass();
                                            else ctx.fail(std::string("banner ") + sdk::SimulatedAdNetwork::toString(net->bannerState()));
                                          }});
  driver.addCommand("net config", {[](const ScriptArgs& a) -> std::string {
                                     if (a.size() == 1 && (a[0].text == "timeout" || a[0].text == "refused")) return "";
                                     // Two words are `status CODE`, four are `status CODE body
                                     // FILE`. Three words, such as a `body` without its file, fall
                                     // through to the usage text.
                                     if ((a.size() == 2 || a.size() == 4) && a[0].text == "status") {
                                       if (auto e = ScenarioDriver::integer(a[1], "status", 100, 599); !e.empty()) return e;
                                       if (a.size() == 4 && a[2].text != "body") return "usage: net config status CODE [body FILE]";
                                       return "";
                                     }
                                     return "usage: net config status CODE [body FILE] | timeout | refused";
                                   },
                                   [pointAt](CommandContext& ctx, const ScriptArgs& a) {
                                     if (a[0].text == "timeout") return pointAt(LocalConfigServer::Mode::Silent, 0, "");
                                     if (a[0].text == "refused") return pointAt(LocalConfigServer::Mode::Refuse, 0, "");
                                     std::string body;
                                     if (a.size() == 4) {
                                       // Binary mode keeps the bytes as they are in the file. The
                                       // file is opened when the command runs, not when the script
                                       // is checked; if that fails, the return comes before
                                       // pointAt and the previous server stays in place.
                                       std::ifstream in(a[3].text, std::ios::binary);
                                       if (!in) return ctx.fail(a[3].text + ": cannot be read");
                                       std::ostringstream ss;
                                       ss << in.rdbuf();
                                       body = ss.str();
                                     }
                                     // Without a file the body is still empty, so the server
                                     // answers with the status alone and a length of 0.
                                     pointAt(LocalConfigServer::Mode::Answer, std::stoi(a[1].text), body);
                                   }});
  // The configuration answer comes from a worker thread in wall time, while the headless clock
  // runs far faster: step frames until the request has ended and its result was applied.
  driver.addCommand("net wait", {[](const ScriptArgs& a) -> std::string {
                                   if (a.size() != 1) return "usage: net wait SECONDS";
                                   return ScenarioDriver::number(a[0], "seconds", 0);
                                 },
                                 [](CommandContext& ctx, const ScriptArgs& a) {
                                   const auto limit = std::chrono::duration<double>(std::stod(a[0].text));
                                   const auto start = std::chrono::steady_clock::now();
                                   auto& config = game::RXAnalyticsServerController::Instance();
                                   // With no request under way the loop is skipped and the command
                                   // passes after the single step below. The limit is measured on
                                   // the steady clock in real seconds, not in game time, because
                                   // the worker runs in real time.
                                   while (config.downloading()) {
                                     if (std::chrono::steady_clock::now() - start > limit)
                                       return ctx.fail("the configuration request had not ended after " + a[0].text + " s");
                                     ctx.world().Step();
                                     // Gives the worker time to get on, and keeps the number of
                                     // frames stepped during the wait down to about one per
                                     // millisecond at most.
                                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                   }
                                   ctx.world().Step();  // the frame that applies it
                                   ctx.pass();
                                 }});
  // One body for both verbs: the test passes when the event's presence equals the wanted one, so
  // `expect no event` succeeds when the name was not logged up to now.
  auto expectEvent = [](bool present) {
    return CommandHandler{oneQuoted, [present](CommandContext& ctx, const ScriptArgs& a) {
                            auto* rec = analytics(ctx);
                            if (!rec) return;
                            if (rec->hasEvent(a[0].text) == present) ctx.pass();
                            else ctx.fail("events: " + join(rec->events()));
                          }};
  };
  driver.addCommand("expect event", expectEvent(true));
  driver.addCommand("expect no event", expectEvent(false));
  driver.addCommand("expect url", {oneQuoted, [](CommandContext& ctx, const ScriptArgs& a) {
                                     const auto& urls = ctx.world().app().openedUrls;
                                     if (std::find(urls.begin(), urls.end(), a[0].text) != urls.end()) ctx.pass();
                                     else ctx.fail("opened: " + join(urls));
                                   }});
  // Shares clipsPlayed with the `expect no` verbs, so both sides agree on what counts as music and
  // what as a sound.
  auto expectClip = [](bool musicSource) {
    return CommandHandler{oneQuoted, [musicSource](CommandContext& ctx, const ScriptArgs& a) {
                            auto seen = clipsPlayed(ctx, musicSource);
                            if (contains(seen, a[0].text)) ctx.pass();
                            else ctx.fail("played: " + join(seen));
                          }};
  };
  driver.addCommand("expect sound", expectClip(false));
  driver.addCommand("expect music", expectClip(true));
  driver.addCommands(kAbsenceVerbs);
}

}  // namespace driver
