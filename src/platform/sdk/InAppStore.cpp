/*
 * Converts the store's failure reasons to text and purchase reasons back from text. Both
 * directions for purchases read one table, so a printed name parses to the same reason.
 */
#include "platform/sdk/InAppStore.h"

#include <array>
#include <utility>

namespace sdk {

namespace {
// A new purchase reason needs a row here and a larger array size; without a row it prints as
// "Unknown" and cannot be parsed.
constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kPurchaseReasons{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};
}  // namespace

const char* toString(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

const char* toString(PurchaseFailureReason r) {
  for (const auto& [reason, name] : kPurchaseReasons)
    if (reason == r) return name;
  return "Unknown";
}

// The match is exact and case-sensitive, and out keeps its old value when nothing matches.
// "Unknown" is itself a valid name and returns true.
bool parsePurchaseFailureReason(const std::string& name, PurchaseFailureReason& out) {
  for (const auto& [reason, text] : kPurchaseReasons)
    if (name == text) {
      out = reason;
      return true;
    }
  return false;
}

}  // namespace sdk
