// Effects and music by clip name under the stored sound and music switches.
#include <gtest/gtest.h>

#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "services/RXSoundManager.h"

using game::RXSoundManager;

namespace {

class RXSoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::BuildScope scope(w);
    auto& go = w.CreateGameObject("RXSoundManager");
    // The order of the two sources matters: the manager takes the first one on the object for
    // effects and the second for music.
    sfx = &go.AddComponent<engine::AudioSource>();
    music = &go.AddComponent<engine::AudioSource>();
    // With automatic playback off, the recorder holds only what the manager itself starts.
    sfx->playOnAwake = music->playOnAwake = false;
    music->loop = true;
    sm = &go.AddComponent<RXSoundManager>();
    sm->_Clip_Btnclick = {"ButtonClick", 0.2f};
    // "hurt" is listed twice with different lengths, so a test can tell which of the two was
    // picked.
    sm->audioClips = {{"typewriter-key", 5}, {"hurt", 1}, {"hurt", 2}, {"GamePlayBG", 60}, {"Music_MainMenu", 60}};
  }
  engine::AudioRecorder& rec() { return engine::AudioRecorder::of(w); }
  std::size_t plays() const {
    std::size_t n = 0;
    // The cast is needed because AudioRecorder::of takes a world that is not const; the entries
    // are only read. Entries of other kinds are left out of the count.
    for (auto& e : engine::AudioRecorder::of(const_cast<engine::World&>(w)).entries())
      if (e.kind == engine::AudioRecorder::Kind::Play) ++n;
    return n;
  }
  engine::World w;
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* music = nullptr;
  RXSoundManager* sm = nullptr;
};

TEST_F(RXSoundManagerTest, FreshInstallHasSoundAndMusicOn) {
  // Nothing has been stored yet, so both switches must fall back to on.
  EXPECT_TRUE(sm->isSoundON());
  EXPECT_TRUE(sm->isMusicON());
}

TEST_F(RXSoundManagerTest, OnlyOneMeansOn) {
  struct Case { int stored; bool on; };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    sm->setSoundValue(c.stored);
    sm->setMusicValue(c.stored);
    // The value is stored as given, not reduced to 0 or 1. The default of 99 would reveal a value
    // that was never written.
    EXPECT_EQ(w.prefs().GetInt("isSoundON", 99), c.stored);
    EXPECT_EQ(sm->isSoundON(), c.on) << c.stored;
    EXPECT_EQ(sm->isMusicON(), c.on) << c.stored;
  }
}

TEST_F(RXSoundManagerTest, SourcesAreTheFirstTwoOnTheObject) {
  w.Step();
  EXPECT_EQ(sm->_audioSourceSFX.get(), sfx);
  EXPECT_EQ(sm->_audioSourceMusic.get(), music);
}

TEST_F(RXSoundManagerTest, EffectByNameCutsOffThePlayingOne) {
  w.Step();
  sm->PlaySound("typewriter-key");
  EXPECT_TRUE(sfx->isPlaying());
  // All effects share one source, so the second clip replaces the first instead of sounding over
  // it.
  sm->PlaySound("hurt");
  EXPECT_EQ(sfx->clip.name, "hurt");
  EXPECT_FLOAT_EQ(sfx->clip.length, 1.0f);  // the first of two clips with one name
  ASSERT_NE(rec().lastPlayedBy(*sfx), nullptr);
  EXPECT_EQ(rec().lastPlayedBy(*sfx)->clip, "hurt");
  EXPECT_EQ(rec().playedClips(), (std::vector<std::string>{"typewriter-key", "hurt"}));
}

TEST_F(RXSoundManagerTest, SoundOffLoadsTheClipButPlaysNothing) {
  w.Step();
  for (int off : {0, 2}) {
    sm->setSoundValue(off);
    sm->PlaySound("hurt");
    // The clip is put into the source even when the switch is off; the switch only decides whether
    // it is played.
    EXPECT_EQ(sfx->clip.name, "hurt");
    EXPECT_FALSE(rec().wasPlayed("hurt")) << off;
  }
}

TEST_F(RXSoundManagerTest, UnknownEffectClearsTheClipAndLogs) {
  w.Step();
  sm->PlaySound("hurt");
  sm->PlaySound("HURT");  // names are case-sensitive
  // A failed lookup empties the effects source, so the earlier "hurt" cannot be played again by
  // mistake. The count stays at 1.
  EXPECT_TRUE(sfx->clip.empty());
  EXPECT_EQ(plays(), 1u);
  EXPECT_TRUE(w.log().contains(
      "RXLogsManager: RXSoundManager: SFX not found or name mismatch, Add in Array of SoundManager"));
}

TEST_F(RXSoundManagerTest, ButtonClickUsesItsOwnClip) {
  w.Step();
  sm->PlayBtnClickSound();
  EXPECT_TRUE(rec().wasPlayed("ButtonClick"));
  // An empty click clip takes the same path as an unknown effect name and logs the same line.
  sm->_Clip_Btnclick = {};
  sm->PlayBtnClickSound();
  EXPECT_TRUE(w.log().contains("SFX not found or name mismatch"));
}

TEST_F(RXSoundManagerTest, UnknownMusicRestartsTheCurrentTrackSilently) {
  w.Step();
  sm->PlayBGMusic("GamePlayBG");
  w.StepSeconds(2);
  EXPECT_GT(music->time(), 1.0f);
  // Music treats a failed lookup differently from effects: the loaded track stays and is played
  // again. Two seconds in, the position drops back to near zero and the play count becomes 2. The
  // error line is written only when no track is loaded, as the next test shows.
  sm->PlayBGMusic("NoSuchTrack");
  EXPECT_EQ(music->clip.name, "GamePlayBG");
  EXPECT_LT(music->time(), 0.1f);  // from the start again
  EXPECT_EQ(plays(), 2u);
  EXPECT_FALSE(w.log().contains("Music File not found"));
}

TEST_F(RXSoundManagerTest, UnknownMusicWithNoTrackLogs) {
  w.Step();
  sm->PlayBGMusic("NoSuchTrack");
  EXPECT_EQ(plays(), 0u);
  EXPECT_TRUE(w.log().contains(
      "RXLogsManager: RXSoundManager: Music File not found or name mismatch, Add in Array of SoundManager"));
}

TEST_F(RXSoundManagerTest, MusicOffLoadsButDoesNotPlayAndStopStops) {
  w.Step();
  sm->setMusicValue(0);
  sm->PlayBGMusic("Music_MainMenu");
  EXPECT_EQ(music->clip.name, "Music_MainMenu");
  EXPECT_FALSE(music->isPlaying());
  sm->setMusicValue(1);
  // The track was already loaded by the first call, but it plays only after this one, made with
  // the switch at 1.
  sm->PlayBGMusic("Music_MainMenu");
  EXPECT_TRUE(music->isPlaying());
  sm->StopBgMusic();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(RXSoundManagerTest, SecondManagerDestroysItsObject) {
  w.Step();
  auto& other = w.CreateGameObject("Copy");
  // The copy gets its own two sources, so it is complete and is removed only because a manager
  // already exists. The whole object goes, not just the component.
  other.AddComponent<engine::AudioSource>();
  other.AddComponent<engine::AudioSource>();
  other.AddComponent<RXSoundManager>();
  w.Step();
  EXPECT_EQ(w.Find("Copy"), nullptr);
  EXPECT_EQ(RXSoundManager::Instance(), sm);
  EXPECT_TRUE(sm->gameObject().survivesSceneLoad());
}

}  // namespace
