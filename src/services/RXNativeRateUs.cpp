/*
 * Builds the store address from the running application's identifier and opens it as a URL.
 */
#include "services/RXNativeRateUs.h"

#include "platform/engine/Application.h"
#include "services/RXUtils.h"

namespace game {

void RXNativeRateUs::openNativeRateUs() {
  engine::Application::OpenURL(RXUtils::StorePageAddress(engine::Application::identifier()));
}

}  // namespace game
