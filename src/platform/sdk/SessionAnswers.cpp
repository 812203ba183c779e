/*
 * Routes each recorded answer, by channel name, to a check that knows its format, and refuses
 * unknown channels. The token and ledger channels use a dot, so the "iap?" prefix does not catch
 * them.
 */
#include "platform/sdk/SessionAnswers.h"

#include "platform/sdk/AsyncHttpRequest.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SessionAdNetwork.h"
#include "platform/sdk/SessionInAppStore.h"

namespace sdk {

bool SessionAnswers::check(std::string_view channel, std::string_view payload, std::string& why) {
  // The comma expression sets the reason and yields false, so it runs only on refusal.
  if (channel == "http") return AsyncHttpRequest::validAnswer(payload) || (why = "not an answer of ours", false);
  if (channel == "iap.token") return !payload.empty() || (why = "an empty token", false);
  if (channel == "iap.ledger") return SandboxInAppStore::validLedgerText(std::string(payload), why);
  if (channel == "iap" || channel.starts_with("iap?")) return SessionInAppStore::validAnswer(channel, payload, why);
  if (channel == "ads" || channel.starts_with("ads?")) return SessionAdNetwork::validAnswer(channel, payload, why);
  why = "no such channel";
  return false;
}

}  // namespace sdk
