#pragma once
// The persistent services a mission panel talks to, built into a test world: the sound manager
// with the clips the panels ask for, the ads manager over the simulated network, and the
// analytics manager switched on over a recording SDK. Each is made only when a test asks for it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioRecorder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "services/RXAdsManager.h"
#include "services/RXAnalyticsManager.h"
#include "services/RXSoundManager.h"

namespace game::test_rig {

inline game::RXSoundManager& addSoundManager(engine::World& w) {
  auto& go = w.CreateGameObject("SoundManager");
  auto& sfx = go.AddComponent<engine::AudioSource>();
  auto& music = go.AddComponent<engine::AudioSource>();
  sfx.playOnAwake = music.playOnAwake = false;
  auto& s = go.AddComponent<game::RXSoundManager>();
  s._Clip_Btnclick = {"Btnclick", 0.2f};
  for (const char* name : {"iSR-Good_Luck", "iSR-Go_Go_Go", "InappSuccess", "Music_MainMenu", "GamePlayBG"})
    s.audioClips.push_back({name, 1.0f});
  s._audioSourceSFX = &sfx;
  s._audioSourceMusic = &music;
  return s;
}

// Clip names the effects source played (the music source apart), oldest first.
inline std::vector<std::string> effectsPlayed(engine::World& w) {
  std::vector<std::string> out;
  auto* s = game::RXSoundManager::Instance();
  for (auto& e : engine::AudioRecorder::of(w).entries())
    if (e.kind != engine::AudioRecorder::Kind::Stop && s && s->_audioSourceSFX &&
        e.source == s->_audioSourceSFX->instanceId())
      out.push_back(e.clip);
  return out;
}

struct Ads {
  std::shared_ptr<sdk::SimulatedAdNetwork> network;
  game::RXAdsManager* manager = nullptr;
};

inline Ads addAdsManager(engine::World& w) {
  Ads a;
  a.network = std::make_shared<sdk::SimulatedAdNetwork>(w.log());
  w.setService<sdk::AdsMediation>(a.network);
  auto& go = w.CreateGameObject("AdsManager");
  a.manager = &go.AddComponent<game::RXAdsManager>();
  a.manager->_appKey = "test-app-key";
  return a;
}

inline std::shared_ptr<sdk::RecordingAnalytics> addAnalytics(engine::World& w) {
  auto sdkRec = std::make_shared<sdk::RecordingAnalytics>();
  sdkRec->start("test-key", {});
  w.setService<sdk::Analytics>(sdkRec);
  auto& go = w.CreateGameObject("AnalyticsManager");
  go.AddComponent<game::RXAnalyticsManager>();
  return sdkRec;
}

// Analytics is off until a configuration switches it on; tests switch it on directly once the
// manager has run its start-up.
inline void enableAnalytics() {
  auto* m = game::RXAnalyticsManager::Instance();
  m->_AnalyticsEnabled = true;
  m->_adAnalyticsIDS = game::RXAdAnalyticsIDS{std::string("test-key"), std::nullopt};
}

}  // namespace game::test_rig
