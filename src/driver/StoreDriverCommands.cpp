/*
 * Registers the script verbs that steer and inspect the sandbox in-app store, after installing
 * such a store in a world that has none. Each verb pairs a check of its words, which returns an
 * empty string or an error text, with an action that looks the sandbox up afresh. The arranging
 * verbs set outcomes, delays and deliveries on the sandbox; the expecting verbs read its state
 * back and report pass or fail. The actions index and convert their words without testing them
 * again, so they depend on the check.
 */
#include "driver/StoreDriverCommands.h"

#include <algorithm>
#include <memory>

#include "driver/ScenarioDriver.h"
#include "platform/engine/World.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "store/ProductCatalogue.h"

namespace driver {

namespace {

// Reports the failure itself when the world's store is not the sandbox, so a caller that gets null
// just returns and adds no second message.
sdk::SandboxInAppStore* sandbox(CommandContext& ctx) {
  auto* s = sdk::SandboxStoreTicker::sandboxOf(ctx.world());
  if (!s) ctx.fail("the in-app store is not the sandbox");
  return s;
}

std::string oneWord(const ScriptArgs& a, std::string_view usage) { return ScenarioDriver::arity(a, 1, 1, usage); }

}  // namespace

void registerStoreCommands(ScenarioDriver& driver) {
  engine::World& w = driver.world();
  // A store already in the world is kept, whatever its kind. If it is not the sandbox, the verbs
  // still register and then fail through sandbox() when run.
  if (!w.service<sdk::InAppStore>()) {
    std::vector<sdk::SandboxInAppStore::CatalogueEntry> entries;
    std::string error;
    // A catalogue that cannot be loaded is logged and does not stop registration; the sandbox is
    // then installed with whatever entries holds.
    if (!sdk::SandboxInAppStore::loadCatalogue(sdk::SandboxInAppStore::defaultCataloguePath(), entries, error))
      w.log().error(error);
    sdk::SandboxStoreTicker::install(w, std::make_shared<sdk::SandboxInAppStore>(w.log(), std::move(entries)));
  }

  driver.addCommand("iap next", {[](const ScriptArgs& a) -> std::string {
                                   if (a.size() == 1) return ScenarioDriver::oneOf(a[0], {"purchased", "cancelled", "pending"});
                                   sdk::PurchaseFailureReason r;
                                   // Two words are accepted just for "failed", which needs its
                                   // reason. "failed" alone goes to the one-word test above, whose
                                   // list leaves it out.
                                   if (a.size() == 2 && a[0].text == "failed") {
                                     if (sdk::parsePurchaseFailureReason(a[1].text, r)) return "";
                                     return "unknown failure reason " + a[1].text;
                                   }
                                   return "usage: iap next purchased|cancelled|pending|failed REASON";
                                 },
                                 [](CommandContext& ctx, const ScriptArgs& a) {
                                   auto* s = sandbox(ctx);
                                   if (!s) return;
                                   using O = sdk::SandboxInAppStore::Outcome;
                                   if (a[0].text == "failed") {
                                     sdk::PurchaseFailureReason r = sdk::PurchaseFailureReason::Unknown;
                                     // The result is ignored because the check has already parsed
                                     // the same word. A new way in that skips the check would
                                     // silently use Unknown.
                                     sdk::parsePurchaseFailureReason(a[1].text, r);
                                     return s->setNextOutcome(O::Failed, r);
                                   }
                                   // Pending is the fallthrough, not a tested word. An outcome
                                   // added to the check's list needs its own arm here, or it would
                                   // be set as Pending.
                                   s->setNextOutcome(a[0].text == "purchased" ? O::Purchased
                                                     : a[0].text == "cancelled" ? O::Cancelled
                                                                                : O::Pending);
                                 }});
  driver.addCommand("iap init", {[](const ScriptArgs& a) {
                                   // "fail" is the one word taken; it is spelled out so that a
                                   // script says what it arranges. The action therefore ignores
                                   // its arguments.
                                   return a.size() == 1 ? ScenarioDriver::oneOf(a[0], {"fail"}) : "usage: iap init fail";
                                 },
                                 [](CommandContext& ctx, const ScriptArgs&) {
                                   if (auto* s = sandbox(ctx)) s->setInitFails(true);
                                 }});
  driver.addCommand("iap prices delay", {[](const ScriptArgs& a) -> std::string {
                                           if (a.size() != 1) return "usage: iap prices delay S|never";
                                           // "never" is let through before the number test, which
                                           // would turn it down.
                                           return a[0].text == "never" ? "" : ScenarioDriver::number(a[0], "seconds", 0);
                                         },
                                         [](CommandContext& ctx, const ScriptArgs& a) {
                                           // -1 tells the sandbox that prices do not arrive. The
                                           // check gives 0 as the lower bound for typed numbers,
                                           // so "0" means no delay and stays distinct from
                                           // "never".
                                           if (auto* s = sandbox(ctx)) s->setPriceDelay(a[0].text == "never" ? -1 : std::stod(a[0].text));
                                         }});
  driver.addCommand("iap purchase delay", {[](const ScriptArgs& a) -> std::string {
                                             if (a.size() != 1) return "usage: iap purchase delay S";
                                             return ScenarioDriver::number(a[0], "seconds", 0);
                                           },
                                           [](CommandContext& ctx, const ScriptArgs& a) {
                                             // std::stod throws on text without a number, so this
                                             // line relies on the check above.
                                             if (auto* s = sandbox(ctx)) s->setPurchaseDelay(std::stod(a[0].text));
                                           }});
  driver.addCommand("iap deliver", {[](const ScriptArgs& a) { return oneWord(a, "iap deliver ID"); },
                                    [](CommandContext& ctx, const ScriptArgs& a) {
                                      if (auto* s = sandbox(ctx)) s->deliverOutside(a[0].text);
                                    }});
  driver.addCommand("iap complete", {[](const ScriptArgs& a) {
                                       return a.size() == 1 ? ScenarioDriver::oneOf(a[0], {"pending"}) : "usage: iap complete pending";
                                     },
                                     [](CommandContext& ctx, const ScriptArgs&) {
                                       auto* s = sandbox(ctx);
                                       // With nothing pending the verb fails, so a script cannot
                                       // go on believing that a purchase was paid. The test of s
                                       // comes first because sandbox() has already reported a
                                       // missing one.
                                       if (s && !s->completePending()) ctx.fail("no pending purchase");
                                     }});
  driver.addCommand("iap expect consumed", {[](const ScriptArgs& a) -> std::string {
                                              // With two words just the count is tested here, as
                                              // the ID may be any text. Other sizes go to arity,
                                              // which accepts one word and answers the rest with
                                              // the usage line.
                                              if (a.size() == 2) return ScenarioDriver::integer(a[1], "count", 0);
                                              return ScenarioDriver::arity(a, 1, 2, "iap expect consumed ID [N]");
                                            },
                                            [](CommandContext& ctx, const ScriptArgs& a) {
                                              auto* s = sandbox(ctx);
                                              if (!s) return;
                                              const int n = s->countInState(a[0].text, "consumed");
                                              // With two consumed, "ID" and "ID 2" pass while "ID
                                              // 1" fails, since a given count must match exactly.
                                              // "ID 0" is the way to state that none was consumed.
                                              const bool ok = a.size() == 2 ? n == std::stoi(a[1].text) : n > 0;
                                              if (ok) ctx.pass();
                                              else ctx.fail(std::to_string(n) + " consumed");
                                            }});
  driver.addCommand("iap expect unfinished", {[](const ScriptArgs& a) -> std::string {
                                                if (a.size() != 1) return "usage: iap expect unfinished N";
                                                return ScenarioDriver::integer(a[0], "count", 0);
                                              },
                                              [](CommandContext& ctx, const ScriptArgs& a) {
                                                auto* s = sandbox(ctx);
                                                if (!s) return;
                                                const int n = s->unfinishedCount();
                                                // An exact match over all products, so a leftover
                                                // from an earlier step counts too. With one left
                                                // over, "0" fails and the message reads "1
                                                // unfinished".
                                                if (n == std::stoi(a[0].text)) ctx.pass();
                                                else ctx.fail(std::to_string(n) + " unfinished");
                                              }});
  driver.addCommand("iap expect purchase", {[](const ScriptArgs& a) { return oneWord(a, "iap expect purchase ID"); },
                                            [](CommandContext& ctx, const ScriptArgs& a) {
                                              auto* s = sandbox(ctx);
                                              if (!s) return;
                                              const auto& asked = s->purchaseRequests();
                                              // Looks at what was asked for, not at how it ended,
                                              // so a cancelled or failed purchase can satisfy it.
                                              // The number in the failure message covers requests
                                              // for all IDs, not just this one.
                                              if (std::find(asked.begin(), asked.end(), a[0].text) != asked.end()) ctx.pass();
                                              else ctx.fail(std::to_string(asked.size()) + " purchases asked");
                                            }});
}

}  // namespace driver
