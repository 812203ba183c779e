/*
 * Turns the state of a running game into short named texts, so that a recording and its replay can
 * be compared part by part. Readable values are written out, while the enemies and the store's
 * rows are folded into a hash beside their counts. The order of the parts and their formats belong
 * to the comparison, so changing either makes older recordings differ.
 */
#include "driver/SessionCheckpoints.h"

#include <cstdio>
#include <cstring>

#include "kit/fpskit/EnemyRegistry.h"
#include "kit/fpskit/Npc.h"
#include "kit/fpskit/Player.h"
#include "mission/MyNPCWaveManager.h"
#include "platform/engine/World.h"
#include "platform/sdk/SandboxInAppStore.h"
#include "platform/sdk/SandboxStoreTicker.h"
#include "progress/StoredKeys.h"

namespace driver {

namespace {

// Works on the float's exact bits, so the smallest difference shows, even 0.0 against -0.0. The
// multiplication makes the order of the values count.
void addBits(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  h = (h ^ bits) * 1099511628211ull;
}

}  // namespace

void SessionCheckpoints::probe(engine::World& w, std::vector<engine::CheckPart>& parts) {
  char text[160];
  auto* player = w.FindObjectOfType<fpskit::Player>();
  if (player) {
    const engine::Vector3 p = player->transform().position();
    std::snprintf(text, sizeof text, "at %.3f %.3f %.3f, health %.2f%s", double(p.x), double(p.y), double(p.z),
                  double(player->hitPoints), player->dead ? ", dead" : "");
    parts.push_back({"player", text});
  } else {
    parts.push_back({"player", "none"});
  }
  // Every live enemy's place and health, folded: two runs that agree here fight the same fight.
  int live = 0;
  uint64_t h = 1469598103934665603ull;
  if (auto* registry = fpskit::EnemyRegistry::find(w)) {
    for (const auto& npc : registry->enemies) {
      // Skipped before counting and folding, so empty entries and dead enemies leave no trace in
      // the text.
      if (!npc || npc->dead) continue;
      ++live;
      const engine::Vector3 p = npc->transform().position();
      for (float f : {p.x, p.y, p.z, npc->hitPoints}) addBits(h, f);
    }
  }
  std::snprintf(text, sizeof text, "%d live, %016llx", live, static_cast<unsigned long long>(h));
  parts.push_back({"enemies", text});
  auto& director = game::MyNPCWaveManager::instance.get();
  if (director) {
    // Kills are the quota less those still to be killed: a quota of 20 with 15 left reads "5 of
    // 20".
    std::snprintf(text, sizeof text, "%d of %d", director->levelQuota() - director->totalEnemies_To_Be_Killed,
                  director->levelQuota());
    parts.push_back({"kills", text});
  } else {
    parts.push_back({"kills", "none"});
  }
  parts.push_back({"cash", std::to_string(game::keys::Cash.get())});
  // The in-app store's side: every purchase row, its token and state (a replay's sandbox follows
  // the game's calls with the recorded tokens, so it ends as the recorded one did).
  if (const auto* store = sdk::SandboxStoreTicker::sandboxOf(w)) {
    uint64_t rows = 1469598103934665603ull;
    int count = 0, unfinished = 0;
    for (const auto& row : store->ledger()) {
      ++count;
      unfinished += row.state != "consumed" ? 1 : 0;
      for (const std::string* piece : {&row.token, &row.productId, &row.state}) {
        for (unsigned char c : *piece) rows = (rows ^ c) * 1099511628211ull;
        // Marks the end of a piece, so that "ab", "c" and "a", "bc" do not fold the same bytes.
        rows = (rows ^ 0xFF) * 1099511628211ull;
      }
    }
    std::snprintf(text, sizeof text, "%d rows, %d unfinished, %016llx", count, unfinished, static_cast<unsigned long long>(rows));
    parts.push_back({"ledger", text});
  }
}

}  // namespace driver
