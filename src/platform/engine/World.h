#pragma once
// engine::World holds all engine state: objects, time, the store, input, the SDKs and systems in
// use, the random generator, the log, the routines and delayed calls (its Scheduler), and the
// "static" fields of game classes. Static-looking
// facades (Time, Random, Input, Application, SceneManager, ...) reach World::current(), so each
// test builds a fresh world and nothing leaks between tests. The frame order is written down at
// the top of Component.h; Step() follows it line by line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/OutsideAnswer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SessionTap.h"
#include "platform/engine/WorldStatic.h"

namespace engine {

class Prefs;

struct TimeState {
  float deltaTime = 0;           // scaled seconds of this frame
  float unscaledDeltaTime = 0;   // real seconds of this frame
  double time = 0;               // scaled seconds since start, at the start of this frame
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;  // advances also while time is scaled to 0
  float timeScale = 1;           // global; pauses set it to 0
  long long frameCount = 0;      // frames begun
  float fixedDeltaTime = 0.02f;  // scaled seconds per fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // at most this much scaled time is simulated per frame
  float frameStep = 1.0f / 60.0f;        // headless clock: real seconds per frame
  double fixedTime = 0;          // scaled time of the last fixed step
  bool inFixedStep = false;
};

// Something stepped by the world at a fixed point of the frame (physics, navigation, audio).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void fixedStep(float dt) { (void)dt; }           // after FixedUpdate, each fixed step
  virtual void lateFrame() {}                              // after LateUpdate
  virtual void onSceneUnload() {}                          // before the old scene's objects go
  virtual void onSceneLoaded() {}                          // after the new scene is built and woken
  virtual void onObjectDestroyed(GameObject& go) { (void)go; }
  // What the outside service behind this system holds that an earlier run left (the in-app
  // store's ledger): named texts a recorded session keeps at its first frame, and a replay hands
  // back before its first frame (into memory: nothing of the player's is touched).
  virtual void saveOutsideState(std::vector<std::pair<std::string, std::string>>& out) { (void)out; }
  virtual void restoreOutsideState(const std::string& name, const std::string& text) { (void)name, (void)text; }
};

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the facades reach: the newest live world (tests make one each), or the one made
  // current explicitly.
  static World& current();
  static World* currentOrNull();
  void makeCurrent();

  // --- the frame ---
  void Step();                       // one frame, advancing real time by time().frameStep
  void Step(float realSeconds);      // one frame of the given real length
  void StepFrames(int n) { for (int i = 0; i < n; ++i) Step(); }
  // Steps frames until `seconds` of game time have passed (bounded by maxFrames).
  void StepSeconds(double seconds, long long maxFrames = 10'000'000);
  void StepRealtime(double seconds);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  // An outside answer a headless frame waits for (see OutsideAnswer); forgotten once it is gone.
  void awaitOutsideAnswer(std::weak_ptr<OutsideAnswer> answer) { outsideAnswers_.push_back(std::move(answer)); }
  // Set by the headless backend: each frame first waits for the outside answers still pending.
  // The desktop clock never waits.
  bool holdClockForOutsideAnswers = false;
  // Work for the frame thread while such a wait lasts: called again and again while an answer
  // is still out, one short piece each call, until it returns false (then dropped). It must leave
  // the world alone (it fills caches), so a seed plays the same whatever the network's timing.
  std::function<bool()> whileHeld;

  // --- objects ---
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // A prototype never wakes; Instantiate copies it (components and field values, references
  // inside the copied tree re-pointed to the copies). Templates belong to the scene that made them.
  GameObject& CreateTemplate(std::string name);
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  void Destroy(Object* o, float delaySeconds = 0);   // at the end of the frame (or after the delay)
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(GameObject& go);
  // Root objects in hierarchy order: the scene's first, then those that survive loads.
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }
  // By name among active objects (or a path "a/b"), like the engine's global find.
  GameObject* Find(std::string_view nameOrPath) const;
  // Objects found by path including inactive ones (the driver's addresses).
  GameObject* FindIncludingInactive(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The type finds remember their answer until the hierarchy changes (hierarchyVersion), so a
  // component that looks up a singleton every frame does not walk the whole scene each time.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    FindCacheEntry& e = findCacheEntry(findSlotOf<T>(), includeInactive, false);
    if (e.version == hierarchyVersion_) return e.items.empty() ? nullptr : static_cast<T*>(e.items[0]);
    T* found = nullptr;
    for (GameObject* g : hierarchyOrder(includeInactive))
      if ((found = g->GetComponent<T>())) break;
    e.items.clear();
    if (found) e.items.push_back(found);
    e.version = hierarchyVersion_;
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    FindCacheEntry& e = findCacheEntry(findSlotOf<T>(), includeInactive, true);
    std::vector<T*> out;
    if (e.version == hierarchyVersion_) {
      out.reserve(e.items.size());
      for (void* p : e.items) out.push_back(static_cast<T*>(p));
      return out;
    }
    for (GameObject* g : hierarchyOrder(includeInactive))
      for (auto* c : g->GetComponents<T>()) out.push_back(c);
    e.items.assign(out.begin(), out.end());
    e.version = hierarchyVersion_;
    return out;
  }
  // Bumped by every change that can alter what forEachObject visits or what GetComponent finds
  // on the way: objects made or destroyed, activation, parents and sibling order, components
  // added or destroyed. Names and tags are plain fields and are not covered.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Hierarchy order, depth first; stops when fn returns false. Templates are never visited.
  void forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) const;
  // The objects forEachObject visits, in its order, kept until the hierarchy changes. Valid
  // until the next change of the hierarchy.
  const std::vector<GameObject*>& hierarchyOrder(bool includeInactive) const;

  // Objects created inside a build scope (scene building, tests), and components added inside it
  // to live objects, wake only when the outermost scope closes, so builders can set every field
  // before Awake runs.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
    ~BuildScope() { w_.endBuild(); }
    BuildScope(const BuildScope&) = delete;

   private:
    World& w_;
  };

  // --- scenes ---
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int SceneIndex(std::string_view name) const;   // -1 when not in the build list
  std::string SceneName(int buildIndex) const;
  int sceneCountInBuildSettings() const { return int(scenes_.size()); }
  // Takes effect at the start of the next frame; the last request of a frame wins.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  bool loadPending() const { return pendingScene_ >= 0; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneIndex() const { return activeSceneIndex_; }
  int sceneLoadCount() const { return sceneLoads_; }
  // Problems the last scene load found ("Class.field is not set" for each required reference a
  // builder left empty); each is also logged as an error. Empty when the load was sound.
  const std::vector<std::string>& lastLoadErrors() const { return loadErrors_; }
  // The same check over every live object now.
  std::vector<std::string> checkRequiredReferences() const;
  Event<const std::string&> sceneLoaded;   // after a scene is built and woken
  Event<> frameEnded;                      // last thing of every Step: backends present the frame

  // --- application events (the paths a phone's pause, resume and quit take) ---
  void Pause(bool paused);  // OnApplicationPause on every live component, then the store flushes
  void requestQuit();       // once: OnApplicationQuit on every live component, store flushed,
                            // quitRequested set
  bool quitRequested() const { return app_.quitRequested; }

  // --- a session being recorded or replayed (SessionTap.h); the tap outlives its use here ---
  void setSessionTap(SessionTap* tap) { sessionTap_ = tap; }
  SessionTap* sessionTap() const { return sessionTap_; }
  // Every system's outside state (WorldSystem::saveOutsideState), in the systems' order; and back.
  std::vector<std::pair<std::string, std::string>> outsideState() const;
  void restoreOutsideState(const std::vector<std::pair<std::string, std::string>>& state);
  // True while a frame runs the game (from its clock to its store flush); false between frames
  // and while the frame is presented, when the outside (a backend, the driver) acts on it.
  bool inFrame() const { return inFrame_; }

  // --- state ---
  Log& log() { return log_; }
  Prefs& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<Prefs> p);
  InputState& input() { return input_; }
  RandomGenerator& random() { return random_; }
  AppState& app() { return app_; }
  const AppState& app() const { return app_; }

  // Systems stepped by the world, in the order added. The world owns them.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    ++systemsVersion_;
    systems_.push_back(std::move(s));
    return ref;
  }
  // The first system that is a T, or null. Remembered per type until a system is added or the
  // systems go.
  template <class T>
  T* system() const {
    std::size_t slot = findSlotOf<T>();
    if (slot < systemCache_.size() && systemCache_[slot].version == systemsVersion_)
      return static_cast<T*>(systemCache_[slot].found);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
    systemCache_[slot] = {systemsVersion_, found};
    return found;
  }
  // Services of any type (SDKs in use, recorders): one per type, owned by the world.
  template <class T>
  void setService(std::shared_ptr<T> s) { services_[std::type_index(typeid(T))] = std::move(s); }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Statistics for benchmarks and tests.
  std::size_t routineCount() const { return scheduler_.routineCount(); }
  std::size_t invokeCount() const { return scheduler_.invokeCount(); }

 private:
  // Internal to the engine: the object model's own classes reach the world through these.
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend detail::WorldStaticBox* detail::worldStaticGet(std::size_t slot);
  friend detail::WorldStaticBox* detail::worldStaticPut(std::size_t slot, std::unique_ptr<detail::WorldStaticBox> box);

  RoutineHandle startRoutine(Component& owner, Routine r);
  Scheduler& scheduler() { return scheduler_; }
  const Scheduler& scheduler() const { return scheduler_; }
  void componentEnabledChanged(Component& c);
  void attachComponent(GameObject& go, Component& c);
  void reparented(GameObject& go);
  void activeChanged(GameObject& go);
  void hierarchyChanged() { ++hierarchyVersion_; }
  detail::WorldStaticBox* staticGet(std::size_t slot) const {
    return slot < statics_.size() ? statics_[slot].get() : nullptr;
  }
  detail::WorldStaticBox* staticPut(std::size_t slot, std::unique_ptr<detail::WorldStaticBox> b);

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct DelayedDestroy {
    std::shared_ptr<ObjectHandle> target;
    double due;
  };

  void endBuild();
  // forEachObject's walk (defined and used in World.cpp), with the caller's stack.
  template <class Fn>
  void walkHierarchy(bool includeInactive, std::vector<GameObject*>& stack, Fn&& fn) const;
  GameObject& createObject(std::string name, Transform* parent, bool asTemplate);
  void applySceneLoad();
  void runStarts();
  void runFixedSteps();
  void runUpdates(std::vector<Component*>& list, unsigned kind);
  void applyDestroys();
  // Calls `call` on every live component of the active objects, in hierarchy order (an object
  // destroyed by a call ends its own list); then the store flushes.
  void tellLiveComponents(const std::function<void(Component&)>& call);
  void compact(std::vector<Component*>& list);
  void refreshLive(GameObject& go, bool parentLive);
  void setLive(GameObject& go, bool live);
  void wakeComponent(Component& c);
  void disableComponent(Component& c);
  void destroyObjectNow(GameObject& go);
  void destroyComponentNow(Component& c);
  void unregister(Component& c);
  void copyTree(const GameObject& src, GameObject& dst, std::unordered_map<Object*, Object*>& map);
  bool isLiveFor(const Component& c) const;
  void syncTicking(Component& c);
  void notifyEnable(Component& c);
  void notifyDisable(Component& c);
  void removeRoot(GameObject& go);

  TimeState time_;
  Scheduler scheduler_{time_};  // routines and delayed calls, on this world's clock
  std::vector<std::weak_ptr<OutsideAnswer>> outsideAnswers_;
  Log log_;
  std::unique_ptr<Prefs> prefs_;
  InputState input_;
  RandomGenerator random_;
  AppState app_;
  SessionTap* sessionTap_ = nullptr;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<GameObject>> objects_;   // every object; order irrelevant
  std::vector<GameObject*> roots_;                     // root objects in hierarchy order
  std::vector<GameObject*> templates_;                 // template roots
  std::vector<std::unique_ptr<GameObject>> graveyard_; // destroyed, freed at the end of the frame
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int buildDepth_ = 0;
  double fixedAccum_ = 0;  // scaled seconds not yet simulated by a fixed step
  std::vector<GameObject*> deferred_;                  // built in the open scope, to wake at its end
  std::vector<Component*> deferredComponents_;         // added in the open scope to live objects

  std::vector<Component*> startQueue_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, guiers_, ikers_;
  bool listsDirty_ = false;
  std::vector<Object*> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<SceneEntry> scenes_;   // by build index
  int pendingScene_ = -1;
  std::string activeSceneName_;
  int activeSceneIndex_ = -1;
  int sceneLoads_ = 0;
  std::vector<std::string> loadErrors_;

  struct FindCacheEntry {
    uint64_t version = ~uint64_t(0);  // hierarchyVersion_ when `items` was found; never matches at first
    std::vector<void*> items;         // the T* found, in hierarchy order
  };
  static std::size_t nextFindSlot();
  template <class T>
  static std::size_t findSlotOf() {
    static const std::size_t slot = nextFindSlot();
    return slot;
  }
  FindCacheEntry& findCacheEntry(std::size_t slot, bool includeInactive, bool all) const;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  uint64_t systemsVersion_ = 0;  // bumped when systems_ changes
  struct SystemCacheEntry {
    uint64_t version = ~uint64_t(0);
    void* found = nullptr;  // the T* system<T>() found
  };
  mutable std::vector<SystemCacheEntry> systemCache_;  // by type slot
  uint64_t hierarchyVersion_ = 0;
  mutable std::vector<FindCacheEntry> findCache_;  // by type slot * 4 + includeInactive * 2 + all
  struct OrderCache {
    uint64_t version = ~uint64_t(0);
    std::vector<GameObject*> objects;
  };
  mutable OrderCache orderCache_[2];  // hierarchyOrder: active only, including inactive
  mutable std::vector<GameObject*> orderStack_;  // hierarchyOrder's walk, kept for its capacity
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::unique_ptr<detail::WorldStaticBox>> statics_;
};

// Free functions in the engine's style, over the current world.
void Destroy(Object* o, float delaySeconds = 0);
void DestroyImmediate(Object* o);
void DontDestroyOnLoad(GameObject& go);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
