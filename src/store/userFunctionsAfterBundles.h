#pragma once
// Applies the cash kit's three non-consumable unlocks (0 everything, 1 all levels, 2 all weapons)
// after they are bought or restored. One per scene that sells unlocks.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldStatic.h"

namespace game {

class userFunctionsAfterBundles : public engine::Component {
 public:
  static engine::WorldStatic<engine::Ref<userFunctionsAfterBundles>> instance;
  // One slot per unlock index, run after that unlock; made with `number` empty slots at Start.
  static engine::WorldStatic<std::vector<std::function<void()>>> AfterSuccessDelegate;

  int number = 3;  // scene data: the slots' count


  void callback_(int i);
  // Makes `callback` the only entry of slot `num`; an index outside the slots is ignored (logged).
  void setRefreshDelegate(std::function<void()> callback, int num);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;
  void operations(engine::OperationList& ops) override;
};

}  // namespace game
