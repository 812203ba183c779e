#pragma once
// Cross-promotion icons: the other screens say which screen is in front (ShowIcons) or ask them
// gone (HideIcons). The least layer: it keeps and logs what it is asked and which promoted
// applications (data/services.json "promotedGames") it would show. A persistent single instance:
// the first wins and survives scene loads; a later copy destroys its object.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"
#include "services/AppDetails.h"

namespace game {

enum class CrossPromoScreen : int { MainMenu = 0, Loading = 1, GamePlay = 2, ItemSelection = 3 };
std::string CrossPromoScreenToString(CrossPromoScreen s);

class CrossPromoClientController : public engine::Component {
 public:
  // The promoted applications, from configuration; shared by the icons, banner and interstitial.
  static engine::WorldStatic<std::vector<AppDetails>> promotedGames;

  static engine::WorldStatic<engine::Ref<CrossPromoClientController>> _instance;
  static CrossPromoClientController* Instance();  // the live instance or null (no scene search)

  // --- state ---
  bool iconsVisible = false;
  CrossPromoScreen screen = CrossPromoScreen::MainMenu;  // the screen the icons were last shown for
  std::vector<std::string> requests;  // "ShowIcons MainMenu", "HideIcons", oldest first

  void ShowIcons(CrossPromoScreen s);
  void HideIcons();

  void Awake() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
