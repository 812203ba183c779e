#pragma once
// The game's rules on the kit's player object: the health talent, the auto-fire switch and its
// HUD button, and the flag that the player's death has not been reported yet. Sits next to
// fpskit::Player, whose hit points it raises once at start and whose autoFire it keeps in step
// with TurnAutoFire (the camera's CrosshairAutoFire reads the kit's switch). It plays the
// AutoFireSwitch role on the player's object.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "roles/AutoFireSwitchRole.h"

namespace fpskit { class Player; }

namespace game {

class PlayerTalents : public engine::Component, public AutoFireSwitch {
 public:
  static constexpr int kHealthTalent = 0;   // talent index of health

  // --- talent ---
  int healthLvl = 0;                          // runtime: level of the health talent, 0 when not in force

  // --- auto-fire ---
  bool TurnAutoFire = false;                  // runtime: auto-fire is on
  engine::ui::Sprite Onbtn;                   // the button's face while on
  engine::ui::Sprite OffBtn;                  // the button's face while off
  engine::Ref<engine::ui::Image> AutoFireBtn;        // shows Onbtn / OffBtn
  engine::Ref<engine::ui::Image> autoFireBtnParent;  // the frame: green while on, white while off

  // --- mission ---
  bool FailFlag = false;                      // runtime: set at start; cleared once death is reported

  // --- wiring ---
  engine::Ref<fpskit::Player> player;         // the kit's player; the one on this object when empty

  void Awake() override;   // auto-fire from the stored preference
  void Start() override;   // the health talent

  // The auto-fire button's action: flips the switch, stores the preference, swaps the face.
  void ToggleAutoFire();

  // Sets the switch of `p` without touching the stored preference or the button (the rocket
  // launcher and the BAZOOKA turn it off while in hand): the kit's autoFire and, when the player
  // carries this component, TurnAutoFire. Other folders call game::setAutoFireSwitch, the same.
  static void SetAutoFireSwitch(fpskit::Player& p, bool on);
  void ShowAutoFireSwitch(bool on) override { TurnAutoFire = on; }

  // Level of talent `index` in force: keys::ItemUnlocked(index) exactly 1 gives its stored
  // keys::ItemLevelNumber level, anything else 0.
  static int TalentLevel(int index);
  // Bonus of the health and ammunition talents: 15 per level for levels 1..4, else 0.
  static int PointsBonus(int level);

  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;

 private:
  void showAutoFire();
};

}  // namespace game
