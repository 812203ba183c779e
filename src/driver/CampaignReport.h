#pragma once
// `--campaign N --report FILE.csv`: one row per mission (try) of the campaign, for the balance
// charts (scripts/balance_charts.py). Columns, in order:
//   mission, chapter, level, attempt, outcome, cause, kills, quota, headShots, cashBefore,
//   cashAfter, purchases, weapon, gameSeconds
// mission numbers the tries of the run from 1; chapter and level are 1-based; attempt counts the tries of that level in this run (1 = the first);
// outcome is "won", "lost" or "unfinished"; cause is what ended the mission ("completion", "time",
// "health"); purchases are the walk's buys before the mission, separated by "; "; gameSeconds is the
// mission's game time from the objectives' OK to its end panel. Each row is flushed when written.
#include <fstream>
#include <string>

#include "driver/Autoplay.h"

namespace driver {

class CampaignReport {
 public:
  static constexpr const char* kHeader =
      "mission,chapter,level,attempt,outcome,cause,kills,quota,headShots,cashBefore,cashAfter,purchases,weapon,gameSeconds";

  // Opens (truncates) `path` and writes the header; false with `error` when it cannot be written.
  bool open(const std::string& path, std::string& error);
  void add(int mission, int attempt, const Autoplay::Result& r);
  // One row as written (no line end).
  static std::string row(int mission, int attempt, const Autoplay::Result& r);

 private:
  std::ofstream out_;
};

}  // namespace driver
