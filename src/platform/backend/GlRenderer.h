#pragma once
// Draws a world with OpenGL ES 3.0: the scene from Camera::main() (mesh renderers batched by
// mesh, texture and lighting mode, one instanced draw per batch, culled against the view
// frustum, lit by the sun and the ambient light, fogged), particles as small unlit cubes, then
// the UI pass over it (canvases in sorting order, their widgets in hierarchy order, the
// immediate-mode labels last; a widget's model view draws its 3D model at the widget's turn).
// The current quality level's preset (engine::QualityPreset) sets, frame by frame, the scene's
// resolution (below the window's it is drawn off screen and scaled up), how far the camera sees,
// the fog and the sparks; the UI is always at the window's resolution. Needs a current GL context
// for its whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/GlyphAtlas.h"
#include "platform/engine/Math.h"

namespace engine {
class World;
class GameObject;
namespace ui { class InputField; }
}  // namespace engine

namespace backend {

struct RenderStats {
  int drawCalls = 0;        // scene draws (one per batch)
  int uiDrawCalls = 0;      // UI draws (one per texture run)
  int previewDrawCalls = 0; // the model views' draws (one per batch of each view)
  int instances = 0;        // meshes drawn
  int triangles = 0;        // triangles the scene's meshes were made of (the model views' apart)
  int culled = 0;           // meshes outside the view
  int sceneWidth = 0;       // pixels the scene was drawn at (the quality's render scale of the window)
  int sceneHeight = 0;
  float drawDistance = 0;   // metres the camera saw (its far plane, or the quality's limit)
  double submitMs = 0;      // CPU time spent building and submitting the frame
  double sceneMs = 0;       // of which the scene (meshes, particles)
  double sceneCpuMs = 0;    // the scene's CPU time on the drawing thread (less what other programs took from it)
  double uiMs = 0;          // and the UI pass
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the meshes and the font atlas; false with `error` set.
  bool init(std::string& error);
  // One frame into the default framebuffer of `width` x `height` pixels.
  void render(engine::World& w, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // The pixels of the framebuffer as RGB rows from the top.
  std::vector<uint8_t> readPixels(int width, int height) const;

  // Draws each batch as one plain draw of its meshes' vertices, placed on the CPU, instead of one
  // instanced draw: the same pixels, for software rasterisers that pay for every instance as for
  // a draw of its own (the browser's). Off by default.
  void setFlattenInstances(bool on);
  // Curved meshes drawn coarser the smaller they are on the screen (on by default), or all at
  // their finest.
  void setAdaptiveDetail(bool on);

  // The input field taking typed text (its caret is drawn), or null.
  void setFocusedField(const engine::ui::InputField* f) { focusedField_ = f; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
  const engine::ui::InputField* focusedField_ = nullptr;
};

}  // namespace backend
