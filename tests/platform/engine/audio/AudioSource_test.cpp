// Audio sources headless: what is recorded, and how long a play lasts in game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"

using namespace engine;

namespace {

using Kind = AudioRecorder::Kind;

// Gives each test its own world and the recorder that belongs to it. Nothing needs to be audible:
// the tests look at recorded entries and at how `isPlaying` changes as game time is stepped.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The build scope holds back waking until this function returns. Without it the source would
  // wake inside `AddComponent`, before `playOnAwake` is switched off.
  AudioSource& source(const char* name, AudioClip clip = {}) {
    World::BuildScope scope(w);  // fields in place before it wakes
    auto& s = w.CreateGameObject(name).AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = std::move(clip);
    return s;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const auto& e : rec.entries()) out.push_back(e.kind);
    return out;
  }
  World w;
  // Must come after `w`, because members are initialised in the order they are declared and this
  // one is obtained from the world.
  AudioRecorder& rec = AudioRecorder::of(w);
};

TEST_F(AudioSourceTest, PlaysAndOneShotsAreRecordedInOrder) {
  AudioSource& sfx = source("SoundManager", {"typewriter-key", 2});
  sfx.volume = 0.5f;
  w.StepSeconds(1);
  sfx.Play();
  sfx.PlayOneShot({"hurt", 0.3f}, 0.5f);
  // The 2 s clip is still running at this point, so the stop has something to end and is recorded.
  sfx.Stop();

  ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::OneShot, Kind::Stop}));
  const auto& play = rec.entries()[0];
  EXPECT_EQ(play.object, "SoundManager");
  EXPECT_EQ(play.clip, "typewriter-key");
  EXPECT_FLOAT_EQ(play.volume, 0.5f);
  EXPECT_NEAR(play.time, 1.0, 0.02);
  // The recorded volume of a one-shot is its own scale times the source's volume: 0.5 * 0.5 =
  // 0.25.
  EXPECT_FLOAT_EQ(rec.entries()[1].volume, 0.25f);
  EXPECT_EQ(rec.playedClips(), (std::vector<std::string>{"typewriter-key", "hurt"}));
  // Stop entries do not count as plays, so the one-shot is the last one even though a stop
  // followed it.
  EXPECT_EQ(rec.lastPlayed()->clip, "hurt");
  EXPECT_TRUE(rec.wasPlayed("hurt"));
  EXPECT_FALSE(rec.wasPlayed("Failed"));
  EXPECT_EQ(sfx.clip.name, "typewriter-key");  // a one-shot leaves the clip alone
}

TEST_F(AudioSourceTest, PlayEndsAfterTheClipLengthOfGameTime) {
  AudioSource& s = source("S", {"LevelCOmplete", 0.5f});
  s.Play();
  w.StepSeconds(0.4);
  EXPECT_TRUE(s.isPlaying());
  Time::SetTimeScale(0);  // paused game: the clip does not advance
  w.StepRealtime(2);
  EXPECT_TRUE(s.isPlaying());
  Time::SetTimeScale(1);
  // Game time played is now 0.4 + 0.15 = 0.55 s, past the 0.5 s clip. The 2 s spent at time scale
  // 0 add nothing.
  w.StepSeconds(0.15);
  EXPECT_FALSE(s.isPlaying());
  s.Stop();  // nothing was playing any more: not recorded
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play}));
}

TEST_F(AudioSourceTest, LoopingOrUnknownLengthPlaysUntilStopped) {
  AudioSource& music = source("Music", {"GamePlayBG", 1});
  music.loop = true;
  // A length of 0 means the length is unknown. Such a clip has no computed end and must not count
  // as finished at once.
  AudioSource& noLength = source("Other", {"iSR-Go_Go_Go", 0});
  music.Play();
  noLength.Play();
  w.StepSeconds(5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(noLength.isPlaying());
  // The position of a looping clip wraps at its length: after 5 s of a 1 s clip it is back near 0.
  EXPECT_NEAR(music.time(), std::fmod(5.0f, 1.0f), 0.05f);
  EXPECT_TRUE(rec.lastPlayedBy(music)->loop);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUnPauseResumesAndPlayStartsAgain) {
  AudioSource& s = source("S", {"c", 1});
  s.Play();
  w.StepSeconds(0.5);
  s.Pause();
  w.StepSeconds(3);
  EXPECT_FALSE(s.isPlaying());
  s.UnPause();
  // The 3 s on hold are not counted, so the position is 0.5 + 0.3 = 0.8 s and the clip still runs.
  // Another 0.3 s would take it to 1.1 s, past its end.
  w.StepSeconds(0.3);
  EXPECT_TRUE(s.isPlaying());
  w.StepSeconds(0.3);
  EXPECT_FALSE(s.isPlaying()) << "resumed at 0.5 s: the 1 s clip ends 0.5 s later";
  s.Play();
  w.StepSeconds(0.5);
  s.Pause();
  s.Play();  // from the start again, not from 0.5 s
  // Started afresh, the clip is at 0.8 s of 1 s. Had it resumed at 0.5 s it would have ended by
  // now.
  w.StepSeconds(0.8);
  EXPECT_TRUE(s.isPlaying());
}

// Requests to a source that is inactive or disabled are dropped, not kept for later, and they
// leave no entry in the recorder.
TEST_F(AudioSourceTest, InactiveOrDisabledSourceDoesNotPlay) {
  AudioSource& onInactive = source("Hidden", {"pickup_health", 1});
  onInactive.gameObject().SetActive(false);
  AudioSource& disabled = source("Off", {"pickup_health", 1});
  disabled.SetEnabled(false);
  for (AudioSource* s : {&onInactive, &disabled}) {
    s->Play();
    s->PlayOneShot({"hurt", 1});
    EXPECT_FALSE(s->isPlaying()) << s->gameObject().name;
  }
  AudioSource& noClip = source("Empty");
  noClip.Play();  // nothing to play; a one-shot still plays over the empty source
  EXPECT_FALSE(noClip.isPlaying());
  EXPECT_TRUE(rec.entries().empty());
  noClip.PlayOneShot({"hurt", 1});
  EXPECT_EQ(rec.playedClips(), std::vector<std::string>{"hurt"});
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStops) {
  AudioSource& a = source("A", {"terminal_hacked", 10});
  AudioSource& b = source("B", {"terminal_hacked", 10});
  a.Play();
  b.Play();
  a.gameObject().SetActive(false);
  b.SetEnabled(false);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(b.isPlaying());
  // Losing the object or the component ends a play just as `Stop` does, and is recorded the same
  // way.
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Stop, Kind::Stop}));
  a.gameObject().SetActive(true);  // playOnAwake is off: stays silent
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject& g = w.CreateGameObject("Ambience");
  {
    // Clip and loop flag have to be set before the source wakes, since waking is what starts the
    // play. The scope's end triggers it, so the pointer is fetched after the block.
    World::BuildScope scope(w);
    auto& s = g.AddComponent<AudioSource>();
    s.clip = {"Music_MainMenu", 30};
    s.loop = true;
  }
  auto* s = g.GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  // Switching the object off stops the play, and switching it on starts a new one rather than
  // resuming. That is why the clip is listed twice below.
  g.SetActive(false);
  g.SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(rec.playedClips(), (std::vector<std::string>{"Music_MainMenu", "Music_MainMenu"}));
}

TEST_F(AudioSourceTest, RecorderKeepsTheNewestEntries) {
  // With room for two entries, the third one-shot pushes out "a", the oldest.
  rec.setCapacity(2);
  AudioSource& s = source("S", {"a", 1});
  for (const char* c : {"a", "b", "c"}) s.PlayOneShot({c, 1});
  EXPECT_EQ(rec.playedClips(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
