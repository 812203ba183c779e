#pragma once
// A loading screen (inactive until shown): background picture, tip and title, with the Loading
// component that picks the picture and the tip when it first starts. The splash and the menu
// each have one.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

struct FrontendData;

class LoadingScreenBuilder {
 public:
  static engine::GameObject& build(engine::World& w, engine::GameObject& canvas, const FrontendData& data,
                                   const std::string& name);
};

}  // namespace scenes
