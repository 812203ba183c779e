/*
 * Assembles a hidden loading screen under the given canvas and hands its component the picture and
 * text it fills, along with the backgrounds and tips to choose from.
 */
#include "scenes/LoadingScreenBuilder.h"

#include "frontend/Loading.h"
#include "platform/engine/World.h"
#include "scenes/FrontendData.h"
#include "scenes/UiFactory.h"

namespace scenes {

using UF = UiFactory;

engine::GameObject& LoadingScreenBuilder::build(engine::World& w, engine::GameObject& canvas, const FrontendData& data,
                                                const std::string& name) {
  engine::GameObject& screen = UF::panel(w, canvas, name, {640, 360, 1280, 720}, true, false);
  auto& loading = screen.AddComponent<game::Loading>();
  loading.loadingImageComponent = &UF::image(w, screen, "Background", {640, 360, 1280, 720});
  loading.TextforTips = &UF::text(w, screen, "Tip", {640, 120, 1100, 60}, "", 24);
  UF::text(w, screen, "Title", {640, 360, 600, 80}, data.text("Loading"), 40);
  // Clearing first drops any entries the component already holds, so the list ends up with exactly
  // one sprite per name in the data.
  loading.loadingBackGrounds.clear();
  for (const std::string& s : data.loadingBackgrounds) loading.loadingBackGrounds.push_back(engine::ui::Sprite{s, "", engine::Color::white()});
  loading.AllTips = data.tips;
  return screen;
}

}  // namespace scenes
