#pragma once
// The 3D models the menus and the HUD show in their turntables (engine::ui::ModelView): a team
// member standing with their gun, a member's head and shoulders for the HUD portrait, each
// weapon's gun as its view model is shaped, the grenade and the medical kit. Built from the
// chapters' look (data/looks.json) and the weapons' numbers, so the menus show what a mission
// shows. Every model is put out of the world camera's sight (ModelView::showOnlyHere); headless
// they are inert objects.
#include <string>

#include "scenes/ChapterLook.h"

namespace engine {
class World;
class GameObject;
namespace ui { class ModelView; }
}  // namespace engine
namespace fpskit { struct WeaponStats; }

namespace scenes {

class PreviewModels {
 public:
  // Team member `index` standing, the gun carried low, under a new object `name` of `parent`.
  static engine::GameObject& member(engine::World& w, engine::GameObject& parent, const std::string& name,
                                    const ChapterLook& look, int index);
  // Team member `index`'s head and shoulders, for a portrait.
  static engine::GameObject& bust(engine::World& w, engine::GameObject& parent, const std::string& name,
                                  const ChapterLook& look, int index);
  // The gun of weapon `stats` (by its kind), barrel along +z, on `model`.
  static void gun(engine::World& w, engine::GameObject& model, const ChapterLook& look, const fpskit::WeaponStats& stats);
  // A hand grenade (body, lever, ring) and a medical kit (a case with a red cross), on `model`.
  static void grenade(engine::World& w, engine::GameObject& model, const ChapterLook& look);
  static void medicKit(engine::World& w, engine::GameObject& model);
  // A turntable on `widget` showing what is active under `models` (put out of the world's sight).
  static engine::ui::ModelView& view(engine::World& w, engine::GameObject& widget, engine::GameObject& models, float yaw,
                                     float pitch, float spin);
};

}  // namespace scenes
