/*
 * Picks a picture and a tip in Start and puts them on the screen's image and text; reflect exposes
 * both lists, with the built-in tips as the starting value of one.
 */
#include "frontend/Loading.h"

#include "platform/engine/Random.h"

namespace game {

std::vector<std::string> Loading::DefaultTips() {
  return {
      "Tips for Sniper: Press the aim button to aim and press fire button to shoot",
      "Tips: Bonus Contains many free weapons, Don't forget to claim!",
      "Tips: Options contains many usefull settings, please take a look!",
      "Tips: Purchase any product can remove ads!",
  };
}

void Loading::Start() {
  if (!loadingBackGrounds.empty()) {
    // Three pictures give Range(0, 3) while the valid indexes are 0 to 2, so this relies on the
    // upper bound being left out.
    int i = engine::Random::Range(0, int(loadingBackGrounds.size()));
    if (loadingImageComponent) loadingImageComponent->sprite = loadingBackGrounds[std::size_t(i)];
  }
  if (!AllTips.empty()) {
    int i = engine::Random::Range(0, int(AllTips.size()));
    if (TextforTips) TextforTips->text = AllTips[std::size_t(i)];
  }
}

void Loading::reflect(engine::FieldVisitor& v) {
  v.field("loadingBackGrounds", loadingBackGrounds);
  v.required("loadingImageComponent", loadingImageComponent);
  v.required("TextforTips", TextforTips);
  v.field("AllTips", AllTips);
}

}  // namespace game
