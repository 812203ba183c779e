/*
 * Puts together display models from primitive meshes and hooks them to a widget that shows them.
 * The soldier and the bust create their own root under a parent and return it, while the gun,
 * grenade and medical kit add their parts to an object the caller supplies. Materials come from
 * the chapter's look or from plain colours, and the last function connects a finished model to its
 * view.
 */
#include "scenes/PreviewModels.h"

#include "kit/fpskit/WeaponStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/ModelView.h"

namespace scenes {
namespace {

using engine::Material;
using engine::PrimitiveMesh;
using engine::Quaternion;
using engine::Vector3;

// Only the colour is set; all other material fields keep their defaults.
Material plain(engine::Color c) {
  Material m;
  m.color = c;
  return m;
}

}  // namespace

engine::GameObject& PreviewModels::member(engine::World& w, engine::GameObject& parent, const std::string& name,
                                          const ChapterLook& look, int index) {
  engine::GameObject& root = w.CreateGameObject(name, &parent.transform());
  const ChapterLook::Body body = look.buildBody(w, root, look.member(index));
  // At ease: the gun carried low and a little out, the other hand at the side, feet apart.
  body.rightArm->transform().localRotation = Quaternion::Euler(-22, 0, 6);
  // These assignments replace the limbs' local rotations outright, so they must follow buildBody.
  // The legs turn by equal and opposite angles, which spreads the feet evenly.
  body.leftArm->transform().localRotation = Quaternion::Euler(-8, 0, -8);
  body.leftLeg->transform().localRotation = Quaternion::Euler(0, 0, -4);
  body.rightLeg->transform().localRotation = Quaternion::Euler(0, 0, 4);
  return root;
}

// Builds its own few parts instead of cutting down a full body, stacked upwards from the shoulders
// at y 0.1 to the helmet at 0.67. Only the materials are taken from the chosen member.
engine::GameObject& PreviewModels::bust(engine::World& w, engine::GameObject& parent, const std::string& name,
                                        const ChapterLook& look, int index) {
  engine::GameObject& root = w.CreateGameObject(name, &parent.transform());
  const ChapterLook::Actor& a = look.member(index);
  ChapterLook::meshPart(root, PrimitiveMesh::Capsule, a.body, {0, 0.1f, 0}, {0.62f, 0.5f, 0.36f});    // the shoulders
  ChapterLook::meshPart(root, PrimitiveMesh::Cylinder, a.head, {0, 0.38f, 0}, {0.14f, 0.12f, 0.14f}); // the neck
  ChapterLook::meshPart(root, PrimitiveMesh::Sphere, a.head, {0, 0.56f, 0}, {0.34f, 0.38f, 0.34f});
  // Works on a copy, so clearing the texture leaves the member's own arm material as it was and
  // the helmet keeps just its colour.
  Material helmet = a.arms;
  helmet.texture.clear();
  // Wider than the head, 0.38 against 0.34, and set back by 0.02, so it encloses the crown and
  // leaves the face free.
  ChapterLook::meshPart(root, PrimitiveMesh::Sphere, helmet, {0, 0.67f, -0.02f}, {0.38f, 0.24f, 0.4f});
  ChapterLook::meshPart(root, PrimitiveMesh::Box, plain({0.08f, 0.08f, 0.1f, 1}), {0, 0.57f, 0.16f}, {0.24f, 0.05f, 0.04f});  // the goggles
  return root;
}

// Only the kind derived from the stats reaches the builder, so under one look two weapons of the
// same kind get the same model.
void PreviewModels::gun(engine::World& w, engine::GameObject& model, const ChapterLook& look, const fpskit::WeaponStats& stats) {
  look.buildGun(w, model, ChapterLook::gunKind(stats));
}

void PreviewModels::grenade(engine::World& w, engine::GameObject& model, const ChapterLook& look) {
  (void)w;
  Material body = look.grenade, metal = plain({0.62f, 0.63f, 0.6f, 1});
  ChapterLook::meshPart(model, PrimitiveMesh::Sphere, body, {0, 0, 0}, {0.16f, 0.2f, 0.16f});
  // The segments' grooves round the body.
  Material groove = body;
  // Each channel is cut to 60 percent of the body's, so 0.5 becomes 0.3, and the grooves follow
  // the look's grenade colour.
  groove.color = {body.color.r * 0.6f, body.color.g * 0.6f, body.color.b * 0.6f, 1};
  // The discs are 0.165 across against the body's 0.16, so their rims stand out of the surface
  // instead of being buried in it.
  for (float y : {-0.045f, 0.0f, 0.045f}) ChapterLook::meshPart(model, PrimitiveMesh::Cylinder, groove, {0, y, 0}, {0.165f, 0.008f, 0.165f});
  ChapterLook::meshPart(model, PrimitiveMesh::Cylinder, metal, {0, 0.11f, 0}, {0.06f, 0.04f, 0.06f});        // the fuse head
  ChapterLook::meshPart(model, PrimitiveMesh::Box, metal, {0.035f, 0.06f, 0}, {0.02f, 0.11f, 0.03f});          // the lever
  ChapterLook::meshPart(model, PrimitiveMesh::Cylinder, metal, {-0.05f, 0.13f, 0}, {0.05f, 0.006f, 0.05f});    // the ring
}

void PreviewModels::medicKit(engine::World& w, engine::GameObject& model) {
  (void)w;
  Material red = plain({0.82f, 0.1f, 0.1f, 1});
  ChapterLook::meshPart(model, PrimitiveMesh::Box, plain({0.93f, 0.93f, 0.9f, 1}), {0, 0, 0}, {0.34f, 0.24f, 0.12f});
  ChapterLook::meshPart(model, PrimitiveMesh::Box, plain({0.3f, 0.3f, 0.32f, 1}), {0, 0.14f, 0}, {0.12f, 0.03f, 0.03f});  // the handle
  // The box is 0.12 deep, so its faces lie at z -0.06 and 0.06. Plates 0.004 thick centred at
  // 0.062 rest on them without sharing a surface plane with the box that would flicker.
  for (float z : {-0.062f, 0.062f}) {
    // Two bars with width and height swapped, 0.16 by 0.05 and 0.05 by 0.16, make the cross on
    // each face.
    ChapterLook::meshPart(model, PrimitiveMesh::Box, red, {0, 0, z}, {0.16f, 0.05f, 0.004f});
    ChapterLook::meshPart(model, PrimitiveMesh::Box, red, {0, 0, z}, {0.05f, 0.16f, 0.004f});
  }
}

// The view component goes on `widget`, while `models` is the separate object it displays;
// showOnlyHere is applied to that object before the view is attached.
engine::ui::ModelView& PreviewModels::view(engine::World& w, engine::GameObject& widget, engine::GameObject& models, float yaw,
                                           float pitch, float spin) {
  (void)w;
  engine::ui::ModelView::showOnlyHere(models);
  auto& v = widget.AddComponent<engine::ui::ModelView>();
  v.model = &models;
  v.yaw = yaw;
  v.pitch = pitch;
  v.spin = spin;
  return v;
}

}  // namespace scenes
