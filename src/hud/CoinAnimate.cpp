/*
 * Reads each text's number when the panel is enabled and starts a chain of two coroutines for it:
 * ForAllBox waits, then hands the value and its StepFor step to Reward_Animation, which rewrites
 * the text until the value is reached. Disabling the panel stops the chains.
 */
#include "hud/CoinAnimate.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/engine/Time.h"
#include "services/RXSoundManager.h"

namespace game {

namespace {
// The whole text as a decimal integer (an optional sign, then digits), or nothing.
std::optional<int64_t> parseWhole(const std::string& s) {
  const char* b = s.data();
  const char* e = b + s.size();
  // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (b != e && *b == '+') ++b;
  int64_t v = 0;
  auto r = std::from_chars(b, e, v);
  // Text left over after the digits also fails, so "1,000" gives nothing rather than 1.
  if (b == e || r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}
}  // namespace

int64_t CoinAnimate::StepFor(int64_t value) {
  // Integer division: 600 steps by 20, 3000 by 330, 5000 by 350, and 20 gives 0, raised to 1.
  int64_t step;
  if (value <= 999) step = value / 30;
  else if (value <= 2999) step = value / 50;
  else if (value == 3000) step = value / 100 + 300;
  else if (value <= 4999) step = value / 100;
  else step = value / 100 + 300;
  return step < 1 ? 1 : step;
}

void CoinAnimate::OnEnable() {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // ForAllBox waits on game time, which would not advance at a time scale of 0.
    engine::Time::SetTimeScale(1);
    engine::Ref<engine::ui::Text> t = texts[i];
    if (!t) continue;
    if (i + 1 == texts.size()) last = playsound = true;
    else last = false;
    auto cash = parseWhole(t->text);
    if (!cash) {
      world().log().warning("CoinAnimate: \"" + t->text + "\" is not a whole number; later counts not started");
      return;
    }
    StartCoroutine(ForAllBox(t, *cash, last));
  }
}

void CoinAnimate::OnDisable() { StopAllCoroutines(); }

engine::Routine CoinAnimate::ForAllBox(engine::Ref<engine::ui::Text> text, int64_t cash, bool lst) {
  co_await engine::WaitForSeconds{1.5f};
  StartCoroutine(Reward_Animation(cash, text, StepFor(cash), lst, 0.01f, 0.8f));
}

engine::Routine CoinAnimate::Reward_Animation(int64_t amount, engine::Ref<engine::ui::Text> text, int64_t amountAddInTemp,
                                              bool lastText, float time, float delayTime) {
  if (amount <= 0) {  // nothing to count: the value shows as it is
    if (text) text->text = std::to_string(amount);
    co_return;
  }
  int64_t running = 0;
  if (text) text->text = "";
  co_await engine::WaitForSecondsRealtime{delayTime};
  while (true) {
    if (!text) co_return;
    // Steps need not divide the amount, so the exact value is written last: 100 in steps of 3
    // passes 99 and 102, then ends at 100.
    if (running > amount) {
      text->text = std::to_string(amount);
      co_return;
    }
    running += amountAddInTemp;
    text->text = std::to_string(running);
    if (lastText)
      if (auto* sound = RXSoundManager::Instance(); sound && sound->isSoundON()) sound->PlaySound("typewriter-key");
    co_await engine::WaitForSecondsRealtime{time};
  }
}

void CoinAnimate::reflect(engine::FieldVisitor& v) {
  v.field("texts", texts);
  v.field("last", last);
  v.field("playsound", playsound);
}

}  // namespace game
