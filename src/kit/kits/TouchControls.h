#pragma once
// The on-screen buttons by name ("Fire", "Throw Grenade", "MediKit", ...). Each frame a button
// follows the engine input button of the same name (the driver's `touch down|up NAME`, the bot
// and the backends press those), so held / went down / went up read the same either way. A
// locked button ignores direct touches: it reads as released while locked.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace engine { class World; }

namespace kits {

class TouchControls : public engine::Component {
 public:
  struct Button {
    std::string name;
    bool locked = false;
    engine::ButtonState state;
    void reflect(engine::FieldVisitor& v) {
      v.field("name", name);
      v.field("locked", locked);
      v.field("held", state.held);
    }
  };
  std::vector<Button> buttons;

  // The controls of the scene (first found), or null.
  static TouchControls* find(engine::World& w);

  // Adds a button (a known name is kept as it is).
  Button& add(std::string_view name);
  Button* button(std::string_view name);
  bool GetButton(std::string_view name) const;       // held
  bool GetButtonDown(std::string_view name) const;   // went down this frame
  bool GetButtonUp(std::string_view name) const;     // went up this frame
  // Locks (or unlocks) a button against direct touches; a held locked button goes up.
  void SetLocked(std::string_view name, bool locked);

  void Update() override;

  void reflect(engine::FieldVisitor& v) override { v.field("buttons", buttons); }

 private:
  const Button* find(std::string_view name) const;
};

}  // namespace kits
