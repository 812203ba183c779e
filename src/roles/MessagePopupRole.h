#pragma once
// Role: the persistent message-and-offer popup (one for the run). Grants report their results
// through it; the mission outcome and the gameplay panel open the unlock offers through it.
// Reached with game::Partner<MessagePopup>::get(); absent: the message or offer is skipped.
#include <string>

namespace game {

class MessagePopup {
 public:
  virtual ~MessagePopup() = default;
  // `type` "Success" or anything else (a failure); `msg` the short text under the heading.
  virtual void SetMessageText(const std::string& type, const std::string& msg) = 0;
  // Opens the offer panel of "Unlock_All_Game", "Unlock_All_Weapons" or "Unlock_All_Levels"
  // unless that purchase is owned already.
  virtual void OfferPopupActive(const std::string& type) = 0;
  // The same offer opened from the pause or fail screen: closing it does not bring the
  // level-complete panel back.
  virtual void OfferPopupFromPauseOrFail(const std::string& type) = 0;
};

}  // namespace game
