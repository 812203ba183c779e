#pragma once
// The persistent settings panel as the top bar opens it. Reached through
// Partner<SettingsPanelRole>; the bar's settings button does nothing without it.
namespace game {

class SettingsPanelRole {
 public:
  virtual ~SettingsPanelRole() = default;
  virtual void Show() = 0;
};

}  // namespace game
