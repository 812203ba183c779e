/*
 * Writes the campaign's CSV: open() truncates the file and puts the header down, then each add()
 * formats one result through row() and appends it. The order of values in row() must match
 * kHeader, since only position ties a value to its column.
 */
#include "driver/CampaignReport.h"

#include <cstdio>

namespace driver {
namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end (quotes doubled).
std::string field(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  // A value a,"b comes out as "a,""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

bool CampaignReport::open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write \"" + path + "\"";
    return false;
  }
  out_ << kHeader << '\n' << std::flush;
  return true;
}

std::string CampaignReport::row(int mission, int attempt, const Autoplay::Result& r) {
  std::string purchases;
  for (const std::string& p : r.purchases) purchases += (purchases.empty() ? "" : "; ") + p;
  // An empty cause means the mission did not end; a cause other than "completion", such as "time",
  // counts as lost.
  const char* outcome = r.cause.empty() ? "unfinished" : r.cause == "completion" ? "won" : "lost";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", r.gameSeconds);
  return std::to_string(mission) + "," + std::to_string(r.environment + 1) + "," + std::to_string(r.level + 1) + "," +
         std::to_string(attempt) + "," + outcome + "," + field(r.cause) + "," + std::to_string(r.kills) + "," +
         std::to_string(r.quota) + "," + std::to_string(r.headShots) + "," + std::to_string(r.cashBefore) + "," +
         std::to_string(r.cashAfter) + "," + field(purchases) + "," + field(r.weapon) + "," + seconds;
}

void CampaignReport::add(int mission, int attempt, const Autoplay::Result& r) {
  // Without a successful open() the row is dropped silently, so add() can be called with no report
  // file.
  if (!out_.is_open()) return;
  out_ << row(mission, attempt, r) << '\n' << std::flush;
}

}  // namespace driver
