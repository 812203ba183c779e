/*
 * Stands between the game and an ads network so that events and yes-or-no answers can be recorded
 * and replayed. The constructor subscribes to each event in forEachEvent's table; a firing event
 * becomes a text plus a call, and arrived drops, holds or records it before the game hears of it.
 * In a replay, tick pulls recorded texts from the session's tap and playEvent turns them back into
 * typed events. The put and get overloads are the two halves of one text format, and validAnswer
 * runs the same parsing without emitting.
 */
#include "platform/sdk/SessionAdNetwork.h"

#include <climits>
#include <tuple>
#include <type_traits>

#include "platform/engine/World.h"
#include "platform/sdk/AnswerText.h"

namespace sdk {

namespace {

using Ev = AdsMediation::Events;
using Reader = AnswerText::Reader;
constexpr std::string_view kEvents = "ads";

// Every event of the network, by the name a recording keeps.
template <class F>
void forEachEvent(F&& f) {
  // The names are written into recordings, so renaming one makes existing files fail on that
  // event. The order matters within one run: the constructor and the destructor both walk this
  // table to pair each subscription with its event.
  f("interstitialReady", &Ev::interstitialReady);
  f("interstitialLoadFailed", &Ev::interstitialLoadFailed);
  f("interstitialShowSucceeded", &Ev::interstitialShowSucceeded);
  f("interstitialShowFailed", &Ev::interstitialShowFailed);
  f("interstitialClicked", &Ev::interstitialClicked);
  f("interstitialOpened", &Ev::interstitialOpened);
  f("interstitialClosed", &Ev::interstitialClosed);
  f("interstitialInstanceReady", &Ev::interstitialInstanceReady);
  f("interstitialInstanceLoadFailed", &Ev::interstitialInstanceLoadFailed);
  f("interstitialInstanceShowFailed", &Ev::interstitialInstanceShowFailed);
  f("interstitialInstanceClicked", &Ev::interstitialInstanceClicked);
  f("interstitialInstanceOpened", &Ev::interstitialInstanceOpened);
  f("interstitialInstanceClosed", &Ev::interstitialInstanceClosed);
  f("rewardedOpened", &Ev::rewardedOpened);
  f("rewardedClosed", &Ev::rewardedClosed);
  f("rewardedAvailabilityChanged", &Ev::rewardedAvailabilityChanged);
  f("rewardedStarted", &Ev::rewardedStarted);
  f("rewardedEnded", &Ev::rewardedEnded);
  f("rewardedRewarded", &Ev::rewardedRewarded);
  f("rewardedShowFailed", &Ev::rewardedShowFailed);
  f("rewardedClicked", &Ev::rewardedClicked);
  f("rewardedInstanceOpened", &Ev::rewardedInstanceOpened);
  f("rewardedInstanceClosed", &Ev::rewardedInstanceClosed);
  f("rewardedInstanceLoaded", &Ev::rewardedInstanceLoaded);
  f("rewardedInstanceRewarded", &Ev::rewardedInstanceRewarded);
  f("rewardedInstanceShowFailed", &Ev::rewardedInstanceShowFailed);
  f("rewardedInstanceClicked", &Ev::rewardedInstanceClicked);
  f("rewardedInstanceLoadFailed", &Ev::rewardedInstanceLoadFailed);
  f("bannerLoaded", &Ev::bannerLoaded);
  f("bannerLoadFailed", &Ev::bannerLoadFailed);
  f("bannerClicked", &Ev::bannerClicked);
  f("bannerScreenPresented", &Ev::bannerScreenPresented);
  f("bannerScreenDismissed", &Ev::bannerScreenDismissed);
  f("bannerLeftApplication", &Ev::bannerLeftApplication);
  f("impressionSucceeded", &Ev::impressionSucceeded);
}

void put(AnswerText& a, const std::string& s) { a.add(s); }
void put(AnswerText& a, bool b) { a.add(b); }
// Fields are read back by position, so their order here must match the get overload for the same
// type.
void put(AnswerText& a, const AdsMediation::Error& e) { a.add((long long)e.code).add(e.description); }
void put(AnswerText& a, const AdsMediation::Placement& p) { a.add(p.name).add(p.rewardName).add((long long)p.rewardAmount); }
void put(AnswerText& a, const AdsMediation::ImpressionData& d) { a.add(d.text).add(d.rawData); }

bool get(Reader& r, std::string& s) { return r.field(s); }
bool get(Reader& r, bool& b) { return r.flag(b); }
bool get(Reader& r, int& v) {
  long long n = 0;
  // The range check comes before the narrowing, so a number too large for int is refused instead
  // of being cut down to another value.
  if (!r.number(n, INT_MIN, INT_MAX)) return false;
  v = int(n);
  return true;
}
bool get(Reader& r, AdsMediation::Error& e) { return get(r, e.code) && r.field(e.description); }
bool get(Reader& r, AdsMediation::Placement& p) { return r.field(p.name) && r.field(p.rewardName) && get(r, p.rewardAmount); }
bool get(Reader& r, AdsMediation::ImpressionData& d) { return r.field(d.text) && r.field(d.rawData); }

// Reads the arguments into a tuple of plain values, one get per argument from left to right,
// stopping at the first bad one. Text left over after the last argument also fails. The emit comes
// after these checks, so listeners never see a half-read event.
template <class... A>
bool play(Reader& r, const AdEvent<A...>& event, bool emit) {
  std::tuple<std::decay_t<A>...> args;
  const bool sound = std::apply([&](auto&... a) { return (get(r, a) && ...); }, args);
  if (!sound || !r.atEnd()) return false;
  if (emit) std::apply([&](const auto&... a) { event.emit(a...); }, args);
  return true;
}

// Reads one recorded event and hands it to `events` when given.
bool playEvent(std::string_view text, const Ev* events, std::string& why) {
  Reader r(text);
  std::string name;
  if (!r.field(name)) return why = "no event name", false;
  // Gives the member pointer an object to apply to when the text is only being checked; it has no
  // listeners and nothing is emitted on it.
  const Ev scratch;
  bool found = false, sound = false;
  forEachEvent([&](const char* n, auto member) {
    if (found || name != n) return;
    found = true;
    sound = play(r, (events ? *events : scratch).*member, events != nullptr);
  });
  if (!found) return why = "no event \"" + name + "\"", false;
  if (!sound) return why = "the " + name + " event's fields", false;
  return true;
}

}  // namespace

SessionAdNetwork::SessionAdNetwork(engine::World& w, std::shared_ptr<AdsMediation> inner, std::function<void(double)> tickInner)
    : world_(w), inner_(std::move(inner)), tickInner_(std::move(tickInner)) {
  forEachEvent([this](const char* name, auto member) {
    subscriptions_.push_back((inner_->events().*member).subscribe([this, name, member](const auto&... args) {
      AnswerText a;
      a.add(name);
      (put(a, args), ...);
      // The arguments are captured by value, because a held event runs after the network's own
      // emit has returned and its references may be gone.
      arrived(a.text(), [this, member, args...] { (events_.*member).emit(args...); });
    }));
  });
}

SessionAdNetwork::~SessionAdNetwork() {
  std::size_t i = 0;
  // Must walk the same table as the constructor: the index picks the subscription number pushed
  // for that very event.
  forEachEvent([this, &i](const char*, auto member) { (inner_->events().*member).unsubscribe(subscriptions_[i++]); });
}

AdsMediation* SessionAdNetwork::innerOf(AdsMediation* service) {
  auto* session = dynamic_cast<SessionAdNetwork*>(service);
  return session ? session->inner_.get() : service;
}

bool SessionAdNetwork::replaying() const {
  const engine::SessionTap* tap = world_.sessionTap();
  return tap && tap->replaying();
}

void SessionAdNetwork::arrived(std::string text, std::function<void()> hand) {
  if (replaying()) return;  // the file answers
  // Outside a tick the event waits in held_ and is not recorded yet; tick passes it through here
  // again, and then it is noted at the frame where the game gets it.
  if (!inTick_) {
    held_.emplace_back(std::move(text), std::move(hand));
    return;
  }
  // Noted before it is handed over, so questions the game asks from inside its handler are
  // recorded after the event that caused them.
  if (engine::SessionTap* tap = world_.sessionTap()) tap->answer(world_, kEvents, std::move(text));
  hand();
}

void SessionAdNetwork::tick(double realSeconds) {
  inTick_ = true;
  // Held events go first, ahead of those the network sends during this tick, which keeps the order
  // of arrival. In a replay they go through arrived as well, which drops them.
  std::vector<std::pair<std::string, std::function<void()>>> held;
  held.swap(held_);
  for (auto& [text, hand] : held) arrived(std::move(text), std::move(hand));
  if (tickInner_) tickInner_(realSeconds);
  // The tap is asked with no live answer and gives recorded ones until it has none left. The
  // replaying check also guarantees that the tap is not null.
  if (replaying()) {
    std::string why;
    while (auto recorded = world_.sessionTap()->answer(world_, kEvents, std::nullopt)) playEvent(*recorded, &events_, why);
  }
  inTick_ = false;
}

bool SessionAdNetwork::ask(std::string_view channel, bool live) const {
  engine::SessionTap* tap = world_.sessionTap();
  if (!tap) return live;
  // The caller has already asked the network behind, so in a replay that network still receives
  // the call and only its reply is replaced. No answer from the tap becomes an empty text, which
  // does not read as a flag and counts as no.
  const std::string a = tap->answer(world_, channel, AnswerText().add(live).text()).value_or(std::string());
  bool answer = false;
  Reader r(a);
  return r.flag(answer) && answer;
}

bool SessionAdNetwork::init(const std::string& appKey) { return ask("ads?init", inner_->init(appKey)); }
bool SessionAdNetwork::isInitialised() const { return ask("ads?initialised", inner_->isInitialised()); }
bool SessionAdNetwork::isInterstitialReady() const { return ask("ads?interstitial", inner_->isInterstitialReady()); }
bool SessionAdNetwork::isRewardedAvailable() const { return ask("ads?rewarded", inner_->isRewardedAvailable()); }

bool SessionAdNetwork::validAnswer(std::string_view channel, std::string_view payload, std::string& why) {
  if (channel == kEvents) return playEvent(payload, nullptr, why);
  // The names are compared in full because SessionAnswers sends any channel starting with "ads?"
  // here.
  if (channel != "ads?init" && channel != "ads?initialised" && channel != "ads?interstitial" && channel != "ads?rewarded")
    return why = "no such answer", false;
  Reader r(payload);
  bool flag = false;
  if (!r.flag(flag) || !r.atEnd()) return why = "not a yes or no", false;
  return true;
}

}  // namespace sdk
