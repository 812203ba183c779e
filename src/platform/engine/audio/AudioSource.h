#pragma once
// Plays one clip at a time (plus any number of one-shots over it). Nothing is mixed headless:
// each Play, PlayOneShot and Stop that takes effect goes to the world's AudioRecorder, and
// playback position runs on game time. A source that is disabled or on an inactive object does
// not play: Play and PlayOneShot on it are ignored, and disabling or deactivating it stops it.
// With playOnAwake the clip starts each time the source becomes enabled and active.
#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;        // empty: nothing to play
  float volume = 1;      // 0..1 (clamped when played)
  float pitch = 1;       // for the backend; the playback length here ignores it
  bool loop = false;
  bool mute = false;     // plays (and is recorded) silently
  bool playOnAwake = true;
  // Positional sound, for backends that mix in 3D: 0 = flat (UI, music), 1 = fully positional;
  // heard at full volume within minDistance, fading out to maxDistance (units).
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  // From the start of the clip, also after Pause; ignored without a clip or while not active and
  // enabled.
  void Play();
  // Resumes a paused source from where it paused; nothing otherwise.
  void UnPause();
  // Ends playback (also a paused one); recorded only if something was playing or paused.
  void Stop();
  // Holds the position; UnPause resumes, Play starts again. Ignored when not playing.
  void Pause();
  // Plays `c` once over whatever plays, at volume * volumeScale; leaves clip and isPlaying alone.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  // From Play until Stop or Pause, or until the clip's length of game time has passed when not
  // looping and the length is known (> 0).
  bool isPlaying() const;
  // Seconds into the clip (game time), wrapped for looping clips.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void reflect(FieldVisitor& v) override;

 private:
  double now() const;
  double elapsed() const;  // seconds of playback since the last Play from the start
  bool playing_ = false;  // started and not stopped (may have run out, see isPlaying)
  bool paused_ = false;
  double startedAt_ = 0;  // game time when the current run began
  double before_ = 0;     // seconds played before the last pause
};

}  // namespace engine
