#pragma once
// Another application shown by the cross-promotion screens.
#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/ui/Sprite.h"

namespace game {

struct AppDetails {
  std::string url;          // where the promoted application is opened
  engine::ui::Sprite icon;
  std::string packageName;  // its package identifier

  AppDetails() = default;
  AppDetails(std::string url_, engine::ui::Sprite icon_, std::string packageName_)
      : url(std::move(url_)), icon(std::move(icon_)), packageName(std::move(packageName_)) {}

  void reflect(engine::FieldVisitor& v) {
    v.field("url", url);
    v.field("icon", icon);
    v.field("packageName", packageName);
  }
};

}  // namespace game
