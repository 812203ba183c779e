#pragma once
// Opens this application's page in the platform store.
namespace game {

struct RXNativeRateUs {
  // "market://details?id=" + the package identifier (percent-encoded).
  static void openNativeRateUs();
};

}  // namespace game
