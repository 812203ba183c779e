#pragma once
// The mission's five-star rating dialog, shown after a completed level while the game is not
// rated. Four or five stars open the game's page in the app store; fewer just close the
// dialog; either way the level-complete sequence goes on.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class RateUsPanelNew : public engine::Component {
 public:
  // --- feedback mail (configuration) ---
  std::string email;
  std::string subject;
  std::string body;
  // Host of the app store's details page (configuration); empty: the platform's store address.
  std::string storeHost;

  // --- dialog ---
  engine::Ref<engine::GameObject> thankYouPanel;   // not driven by the code
  engine::Ref<engine::GameObject> panelBG;         // not driven by the code
  std::vector<engine::Ref<engine::GameObject>> hollowStars;  // five
  std::vector<engine::Ref<engine::GameObject>> fillStars;    // five, in order
  engine::Ref<engine::GameObject> yesBTN;
  engine::Ref<engine::GameObject> noBTN;

  // --- runtime ---
  int totalStars = 0;  // stars chosen, 1..5

  void Awake() override;

  // A star button; num is the star's index 0..4.
  void Check_Star_Count(int num);
  void Enable_Star_Fill_Image(int num);
  void Disble_FillStars();
  // Opens the mail application with the prepared feedback mail.
  void SendEmail();
  // Opens the game's page in the app store.
  void SendEmail_Or_Open_PlayStore();

  // "https://" host "/store/apps/details?id=" + the package identifier (percent-encoded); without
  // a host, "market://details?id=" + the identifier, which the platform's store opens on the same page.
  static std::string StorePageUrl(const std::string& host, const std::string& packageIdentifier);
  // "mailto:" address "?subject=" subject "&body=" body, the values as configured (a body that
  // needs escapes carries them already).
  static std::string MailUrl(const std::string& email, const std::string& subject, const std::string& body);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
