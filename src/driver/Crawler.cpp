#include "driver/Crawler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "driver/FieldAccess.h"
#include "driver/SceneRegistration.h"
#include "kit/kits/TouchHoldButton.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiClick.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "progress/GameConfiguration.h"
#include "progress/StoredKeys.h"
#include "scenes/DataFiles.h"
#include "services/RXAnalyticsServerController.h"
#include "store/ProductCatalogue.h"

namespace driver {
namespace {

using engine::GameObject;
using engine::World;

constexpr int kFramesPerSecond = 60;
constexpr int kCheckEvery = 6;             // frames between looks at the state while settling
constexpr int kStableFrames = kFramesPerSecond;  // a state settles once it held this long
constexpr const char* kHomePanel = "Canvas/MainMenuPanel";
constexpr float kStripHeight = 100;  // canvas units: a bar across the screen, not a screen or dialog

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The objects that make a screen state.
bool isPanel(const GameObject& g) {
  const std::string& n = g.name;
  return n.find("Panel") != std::string::npos || n.find("Popup") != std::string::npos || endsWith(n, "Notice") ||
         endsWith(n, "Root") || endsWith(n, "Screen") || n == "BlackOut" || n == "GamePlayUI";
}

// A port on 127.0.0.1 that is bound and never listens: the configuration request is refused at
// once, so its answer (the shipped fallback) comes the same way every run.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Everything a player would see or keep, as one text: compared before and after a tap.
std::string fingerprint(World& w) {
  std::string out = w.activeSceneName();
  out += '\n';
  w.forEachObject(true, [&](GameObject& g) {
    out += g.activeInHierarchy() ? '1' : '0';
    if (auto* t = g.GetComponent<engine::ui::Text>()) out += t->text;
    if (auto* i = g.GetComponent<engine::ui::Image>()) out += i->sprite.name + std::to_string(i->color.a);
    if (auto* b = g.GetComponent<engine::ui::Button>()) out += b->interactable ? 'i' : 'n';
    if (auto* s = g.GetComponent<engine::ui::Slider>()) out += std::to_string(s->value());
    out += '|';
    return true;
  });
  engine::Prefs& p = w.prefs();
  for (const auto& k : p.keys()) {
    out += k + '=';
    switch (*p.typeOf(k)) {
      case engine::PrefType::Int: out += std::to_string(p.GetInt(k)); break;
      case engine::PrefType::Float: out += std::to_string(p.GetFloat(k)); break;
      case engine::PrefType::Text: out += p.GetString(k); break;
    }
    out += ';';
  }
  if (auto* rec = dynamic_cast<sdk::RecordingAnalytics*>(w.service<sdk::Analytics>()))
    out += "events " + std::to_string(rec->events().size());
  out += " sounds " + std::to_string(engine::AudioRecorder::of(w).recordedCount());
  out += " urls " + std::to_string(w.app().openedUrls.size());
  return out;
}

std::vector<std::string> panelsOf(World& w) {
  std::vector<std::string> out;
  w.forEachObject(false, [&](GameObject& g) {
    if (isPanel(g) && g.activeInHierarchy()) out.push_back(FieldAccess::objectPath(g));
    return true;
  });
  std::sort(out.begin(), out.end());
  return out;
}

std::string stateKeyOf(World& w) {
  std::string key = w.activeSceneName();
  for (auto& p : panelsOf(w)) key += "\t" + p;
  return key;
}

// Draw order: the canvas's sorting order, then the place in the hierarchy.
using Order = std::pair<int, int>;
std::map<const GameObject*, Order> drawOrder(World& w) {
  std::map<const GameObject*, Order> out;
  int index = 0;
  w.forEachObject(false, [&](GameObject& g) {
    int sorting = 0;
    for (engine::Transform* t = &g.transform(); t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<engine::ui::Canvas>()) {
        sorting = c->sortingOrder;
        break;
      }
    out[&g] = {sorting, index++};
    return true;
  });
  return out;
}

// The screen or dialog on top that takes the input, or null: the last drawn active panel with
// a picture behind it and a button in it (a strip such as the top bar is not one).
GameObject* topModal(World& w, const std::map<const GameObject*, Order>& order) {
  GameObject* top = nullptr;
  w.forEachObject(false, [&](GameObject& g) {
    if (!isPanel(g) || !g.activeInHierarchy() || !g.GetComponent<engine::ui::Image>()) return true;
    auto* rect = g.GetComponent<engine::ui::RectTransform>();
    if (!rect || rect->canvasRect().height <= kStripHeight) return true;
    bool pressable = false;
    for (auto* b : g.GetComponentsInChildren<engine::ui::Button>(false)) pressable = pressable || b->interactable;
    if (pressable && (!top || order.at(&g) > order.at(top))) top = &g;
    return true;
  });
  return top;
}

// The buttons a player could press now, by address, in hierarchy order (each address once): a
// pointer at the button's centre must reach it (nothing drawn over it there takes the press), and
// while a screen or dialog is open (topModal), it is one of its own: an open screen or dialog
// takes all input, the bars drawn over it included.
std::vector<std::string> buttonsOf(World& w) {
  std::vector<std::string> out;
  const auto order = drawOrder(w);
  GameObject* modal = topModal(w, order);
  w.forEachObject(false, [&](GameObject& g) {
    auto* b = g.GetComponent<engine::ui::Button>();
    // A control a finger holds (fire, jump, ...) is read by the kit, not pressed as a button.
    if (!b || !b->interactable || !g.activeInHierarchy() || g.GetComponent<kits::TouchHoldButton>()) return true;
    if (modal && !g.transform().IsChildOf(modal->transform())) return true;
    auto* rect = g.GetComponent<engine::ui::RectTransform>();
    if (!rect || engine::ui::ButtonAt(w, rect->canvasRect().center()) != &g) return true;
    std::string path = FieldAccess::objectPath(g);
    // Only what the driver's address finds is tapped (a path two objects share names one).
    if (w.FindIncludingInactive(path) == &g && std::find(out.begin(), out.end(), path) == out.end())
      out.push_back(std::move(path));
    return true;
  });
  return out;
}

// One fresh run of the game from the splash, stepped by the crawler.
class Session {
 public:
  Session(const Crawler::Options& o, const RefusingPort& port) : world_(std::make_unique<World>()) {
    World& w = *world_;
    w.makeCurrent();
    w.log().setEcho(false);
    scenes::DataFiles::applyAppData(w);
    std::string error;
    std::vector<sdk::SandboxInAppStore::CatalogueEntry> catalogue;
    if (game::ProductCatalogue::load(game::ProductCatalogue::defaultPath(), game::ProductCatalogue::current.get(), error) &&
        sdk::SandboxInAppStore::loadCatalogue(sdk::SandboxInAppStore::defaultCataloguePath(), catalogue, error))
      sdk::SandboxStoreTicker::install(w, std::make_shared<sdk::SandboxInAppStore>(w.log(), std::move(catalogue)));
    else
      w.log().error(error);
    w.setService<sdk::Analytics>(std::make_shared<sdk::RecordingAnalytics>());
    auto& config = game::RXAnalyticsServerController::Instance();
    config.baseURLOverride = "http://127.0.0.1:" + std::to_string(port.port());
    config.allowLoopbackHttp = true;
    w.random().Seed(o.seed);
    registerScenes(w);
    headless_ = std::make_unique<backend::HeadlessBackend>(w);
    if (o.store == Crawler::Store::Unlocked) unlockEverything();
    w.LoadScene(0);
  }

  World& world() { return *world_; }

  void settle() { Crawler::settle(*world_); }
  std::vector<std::string> panels() { return panelsOf(*world_); }
  std::string stateKey() { return stateKeyOf(*world_); }
  std::vector<std::string> buttons() { return buttonsOf(*world_); }

  // Taps `address`; false when it is not there or not clickable any more. `framesRun` gets the
  // frames the game ran after the tap until it settled.
  bool tap(const std::string& address, int* framesRun = nullptr) {
    GameObject* g = world_->FindIncludingInactive(address);
    if (!g || engine::ui::Click(*g) != engine::ui::ClickResult::Clicked) return false;
    const int frames = Crawler::settle(*world_);
    if (framesRun) *framesRun = frames;
    return true;
  }

  // Error lines of the log, but the configuration request's, which the crawl refuses on purpose.
  std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& l : world_->log().lines())
      if (l.level == engine::LogLevel::Error && l.text.find("RXAnalyticsServerController:") == std::string::npos)
        out.push_back(l.text);
    return out;
  }

 private:
  // The store of a player who bought everything: every unlock, no ads, a million in cash.
  static void unlockEverything() {
    game::GameConfiguration::SetUnlockALLinPlayerPref();
    game::GameConfiguration::UnlockAllLevelCallBack();
    game::GameConfiguration::UnlockAllGunsCallBack();
    game::GameConfiguration::setRemoveAds();
    game::GameConfiguration::setTotalCash(1000000);
    game::keys::CompletedLevels.set(1000);
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<backend::HeadlessBackend> headless_;
};

std::string join(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}

}  // namespace

int Crawler::settle(World& w) {
  std::string last;
  int held = 0;
  const int most = int(kMaxSettleSeconds * kFramesPerSecond);
  int f = 0;
  while (f < most && !w.quitRequested()) {
    w.StepFrames(kCheckEvery);  // a headless frame waits for the outside answers it is due
    f += kCheckEvery;
    std::string now = stateKeyOf(w);
    held = now == last ? held + kCheckEvery : 0;
    last = std::move(now);
    if (held >= kStableFrames && !buttonsOf(w).empty()) break;
  }
  return f;
}

std::string Crawler::stateLine(const State& s) {
  return s.scene + "\t" + join(s.panels, ",") + "\t" + join(s.path, " > ");
}

Crawler::Report Crawler::run(const Options& o) {
  Report r;
  RefusingPort port;
  std::map<std::string, std::size_t> index;           // state key -> place in r.states
  std::vector<std::set<std::size_t>> edges;           // taps from one state to others
  std::size_t errorsSeen = 0;

  auto keyOf = [](const State& s) {
    std::string k = s.scene;
    for (auto& p : s.panels) k += "\t" + p;
    return k;
  };
  auto current = [&](Session& s, std::vector<std::string> path) {
    State st;
    st.scene = s.world().activeSceneName();
    st.panels = s.panels();
    st.path = std::move(path);
    st.home = st.scene == "MainMenu" && std::find(st.panels.begin(), st.panels.end(), kHomePanel) != st.panels.end();
    return st;
  };
  // Finds or adds a state; its index.
  auto record = [&](State st) {
    auto [it, added] = index.emplace(keyOf(st), r.states.size());
    if (added) {
      r.states.push_back(std::move(st));
      edges.emplace_back();
    }
    return it->second;
  };
  auto noteErrors = [&](Session& s, const std::vector<std::string>& path) {
    auto lines = s.errorLines();
    for (std::size_t i = errorsSeen; i < lines.size(); ++i) r.errors.push_back(lines[i] + "  (after " + join(path, " > ") + ")");
    errorsSeen = std::max(errorsSeen, lines.size());
  };
  // A fresh session walked along `path`; null when the path no longer leads there.
  auto replay = [&](const std::vector<std::string>& path) {
    ++r.replays;
    auto s = std::make_unique<Session>(o, port);
    s->settle();
    for (const auto& step : path)
      if (!s->tap(step)) return std::unique_ptr<Session>();
    errorsSeen = s->errorLines().size();  // reported when they were first met
    return s;
  };

  {
    auto s = std::make_unique<Session>(o, port);
    s->settle();
    noteErrors(*s, {});
    record(current(*s, {}));
  }
  std::deque<std::size_t> queue{0};
  while (!queue.empty()) {
    const std::size_t at = queue.front();
    queue.pop_front();
    if (int(at) >= o.maxStates || r.buttonsTapped >= o.maxTaps) {
      r.budgetReached = true;
      continue;
    }
    const std::vector<std::string> path = r.states[at].path;
    const std::string key = keyOf(r.states[at]);
    std::unique_ptr<Session> s = replay(path);
    if (!s) continue;
    r.states[at].explored = true;
    const std::vector<std::string> taps = s->buttons();
    if (o.progress)
      *o.progress << "crawl: state " << at + 1 << "/" << r.states.size() << ", " << taps.size() << " buttons: "
                  << stateLine(r.states[at]) << std::endl;
    for (const auto& button : taps) {
      if (r.buttonsTapped >= o.maxTaps) {
        r.budgetReached = true;
        break;
      }
      if (!s || s->stateKey() != key) s = replay(path);
      if (!s) break;
      const std::string before = fingerprint(s->world());
      std::vector<std::string> next = path;
      next.push_back(button);
      int frames = 0;
      if (!s->tap(button, &frames)) continue;
      ++r.buttonsTapped;
      noteErrors(*s, next);
      if (s->world().quitRequested()) {
        s.reset();  // the game quit: nothing to explore behind it
        continue;
      }
      State st = current(*s, next);
      if (keyOf(st) == key) {
        const std::string after = fingerprint(s->world());
        // What changed may be only what time changes by itself (a count-up, a clock, enemies
        // moving): the same state left alone for the same frames tells.
        bool dead = after == before;
        if (!dead) {
          const std::size_t seen = errorsSeen;  // the control's errors are the tapped run's
          auto control = replay(path);
          errorsSeen = seen;
          if (control) {
            control->world().StepFrames(frames);
            dead = fingerprint(control->world()) == after;
          }
        }
        if (dead) r.deadButtons.push_back(stateLine(r.states[at]) + " :: " + button);
        continue;
      }
      const std::size_t to = record(std::move(st));
      edges[at].insert(to);
      if (to == r.states.size() - 1 && !r.states[to].explored && std::find(queue.begin(), queue.end(), to) == queue.end())
        queue.push_back(to);
    }
  }

  // Traps: explored states from which no path of taps reaches the home panel (an unexplored
  // state may lead there: it is given the benefit of the doubt).
  std::vector<bool> back(r.states.size(), false);
  for (std::size_t i = 0; i < r.states.size(); ++i) back[i] = r.states[i].home || !r.states[i].explored;
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < r.states.size(); ++i) {
      if (back[i]) continue;
      for (std::size_t to : edges[i])
        if (back[to]) {
          back[i] = changed = true;
          break;
        }
    }
  }
  for (std::size_t i = 0; i < r.states.size(); ++i)
    if (!back[i]) r.traps.push_back(stateLine(r.states[i]));
  return r;
}

void Crawler::print(const Report& r, const char* storeName, std::ostream& out) {
  int explored = 0;
  for (const auto& s : r.states) explored += s.explored ? 1 : 0;
  out << "crawl (" << storeName << " store): " << r.states.size() << " states (" << explored << " explored), "
      << r.buttonsTapped << " buttons tapped, " << r.replays << " replays" << (r.budgetReached ? ", budget reached" : "")
      << "; " << r.deadButtons.size() << " dead buttons, " << r.traps.size() << " traps, " << r.errors.size()
      << " errors\n";
  for (const auto& d : r.deadButtons) out << "  dead button: " << d << '\n';
  for (const auto& t : r.traps) out << "  trap: " << t << '\n';
  for (const auto& e : r.errors) out << "  error: " << e << '\n';
}

int Crawler::main(const std::string& statesFile, uint64_t seed, std::ostream& out, std::ostream& err) {
  Options o;
  o.seed = seed;
  o.progress = &err;
  Report fresh = run(o);
  print(fresh, "fresh", out);
  o.store = Store::Unlocked;
  Report unlocked = run(o);
  print(unlocked, "unlocked", out);

  std::ofstream file(statesFile, std::ios::trunc);
  if (!file) {
    err << "fpsgame: " << statesFile << ": cannot be written\n";
    return 2;
  }
  // The fresh store's states replay from the splash with a new store; the unlocked store's other
  // states follow as comments (their taps need that store).
  std::set<std::string> listed;
  for (const Report* rep : {&fresh, &unlocked})
    for (const auto& s : rep->states) {
      const std::string key = s.scene + "\t" + join(s.panels, ",");
      if (listed.insert(key).second) file << (rep == &unlocked ? "# unlocked store: " : "") << stateLine(s) << '\n';
    }
  return fresh.ok() && unlocked.ok() ? 0 : 1;
}

}  // namespace driver
