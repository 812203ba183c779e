#pragma once
// The HUD portrait of the companion as a live bust: the portrait image's sprite names the team
// member (the wave director sets it, one sprite per member), and the bust of that member is the
// one shown in the portrait's model view. Only active flags of the busts change.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

namespace scenes {

class CompanionPortrait : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;          // the portrait; its sprite names the member
  std::vector<std::string> sprites;              // each member's portrait sprite, in team order
  std::vector<engine::Ref<engine::GameObject>> busts;  // each member's bust, in the same order

  void LateUpdate() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  std::string shown_;  // the sprite the shown bust was picked for
};

}  // namespace scenes
