#pragma once
// The pictures the game's data names, made in code (no art files): textures for meshes
// ("concrete", "bricks", "sand", "grass", "metal", "crate", "tiles", "camo", "snow", "wood") and UI
// sprites ("bar", "frame", "crosshair", "coin", "lock", "scope", "splash_logo", "loading_bg_*",
// "stage" behind a turntable, a portrait's plate "portrait_*"), icons drawn from shapes (the
// talents "talent_health", "talent_coins", "talent_ammo", "talent_firerate", "talent_reload",
// "talent_power"; "grenade", "medikit" and their "gift_" forms; a gun of each kind "gun_pistol",
// "gun_smg", "gun_rifle", "gun_sniper", "gun_shotgun", "gun_machinegun", "gun_launcher"), and
// badges for "weapon_*", "avatar_*", "rank_*", ...).
// White-based where the widget's colour tints them. A name it does not know yields nothing: the
// caller draws a plain tinted quad and warns once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class ProceduralArt {
 public:
  static std::optional<Picture> texture(std::string_view name);
  static std::optional<Picture> sprite(std::string_view name);
};

}  // namespace backend
