#pragma once
// What each graphics quality level draws, and so what a frame costs: the resolution the scene is
// drawn at (the UI is always drawn at the window's own), how far the camera sees, where the fog
// closes in, and how many sparks a live particle effect shows. The game sets levels 0 (low),
// 1 (medium) and 2 (high); the engine's higher levels draw as high. A backend that draws reads
// the current level's preset every frame, so a change of level shows on the next frame; headless
// nothing reads it, and nothing the game simulates depends on it.
namespace engine {

struct QualityPreset {
  float renderScale = 1;       // the scene's pixels per window pixel along each side, (0, 1]
  float drawDistance = 0;      // metres the camera sees at most; 0: as far as its far plane
  float fogDistanceScale = 1;  // the scene's fog starts and ends this much nearer (and by drawDistance)
  int particlesPerEffect = 6;  // sparks drawn round each live particle effect

  // The preset of quality level `level` (clamped to the table).
  static const QualityPreset& forLevel(int level);
};

}  // namespace engine
