/*
 * Turns the press on a star into the filled stars, the closing of the dialog and, for the two
 * highest ratings, a visit to the store page. Check_Star_Count runs these steps in order and ends
 * by telling the mission outcome to go on. Addresses are built by static functions without side
 * effects, apart from the calls that open them.
 */
#include "frontend/RateUsPanelNew.h"

#include <variant>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/sdk/UrlEncode.h"
#include "roles/MissionOutcomeRole.h"
#include "roles/Partner.h"

namespace game {

// Only the identifier is encoded; the host goes in as configured.
std::string RateUsPanelNew::StorePageUrl(const std::string& host, const std::string& packageIdentifier) {
  const std::string id = sdk::UrlEncode(packageIdentifier);
  if (host.empty()) return "market://details?id=" + id;
  return "https://" + host + "/store/apps/details?id=" + id;
}

std::string RateUsPanelNew::MailUrl(const std::string& email, const std::string& subject, const std::string& body) {
  return "mailto:" + email + "?subject=" + subject + "&body=" + body;
}

void RateUsPanelNew::Awake() { Disble_FillStars(); }

void RateUsPanelNew::Disble_FillStars() {
  for (auto& star : fillStars)
    if (star) star->SetActive(false);
}

// Only lights stars, so Disble_FillStars has to run first or a higher earlier choice would stay
// lit. Index 3 sets totalStars to 4 and fills stars 0 to 3.
void RateUsPanelNew::Enable_Star_Fill_Image(int num) {
  totalStars = num + 1;
  if (yesBTN) yesBTN->SetActive(true);
  if (noBTN) noBTN->SetActive(true);
  for (int i = 0; i <= num && i < int(fillStars.size()); ++i)
    if (fillStars[std::size_t(i)]) fillStars[std::size_t(i)]->SetActive(true);
}

void RateUsPanelNew::Check_Star_Count(int num) {
  Disble_FillStars();
  if (num >= 0 && num <= 2) {
    Enable_Star_Fill_Image(num);
    gameObject().SetActive(false);
  } else if (num == 3 || num == 4) {
    Enable_Star_Fill_Image(num);
    gameObject().SetActive(false);
    SendEmail_Or_Open_PlayStore();
  }
  // Outside the branches on purpose of the flow: the sequence continues whatever the rating was.
  if (auto* outcome = Partner<MissionOutcome>::get()) outcome->LevelCompletePanelActive();
}

void RateUsPanelNew::SendEmail() { engine::Application::OpenURL(MailUrl(email, subject, body)); }

void RateUsPanelNew::SendEmail_Or_Open_PlayStore() {
  engine::Application::OpenURL(StorePageUrl(storeHost, world().app().identifier));
}

void RateUsPanelNew::reflect(engine::FieldVisitor& v) {
  v.field("email", email);
  v.field("subject", subject);
  v.field("body", body);
  v.field("storeHost", storeHost);
  v.field("thankYouPanel", thankYouPanel);
  v.field("panelBG", panelBG);
  v.field("hollowStars", hollowStars);
  v.field("fillStars", fillStars);
  v.required("yesBTN", yesBTN);
  v.required("noBTN", noBTN);
  v.field("totalStars", totalStars);
}

void RateUsPanelNew::operations(engine::OperationList& ops) {
  ops.add("Check_Star_Count", [this](const engine::OperationArg& a) {
    // A missing or non-int argument becomes -1, which matches neither rating branch.
    Check_Star_Count(std::holds_alternative<int>(a) ? std::get<int>(a) : -1);
  });
  ops.add("SendEmail", [this](const engine::OperationArg&) { SendEmail(); });
  ops.add("SendEmail_Or_Open_PlayStore", [this](const engine::OperationArg&) { SendEmail_Or_Open_PlayStore(); });
}

}  // namespace game
