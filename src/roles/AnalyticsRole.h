#pragma once
// Role: the analytics manager (one for the run). Grants and missions log their events through it.
// Reached with game::Partner<Analytics>::get(); absent: the event is not logged.
#include <string>

namespace game {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace game
