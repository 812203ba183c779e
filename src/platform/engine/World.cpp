/*
 * Runs a game world: it owns the objects, wakes, starts, updates and destroys their components,
 * loads scenes and steps the frame. Step drives the phases in a fixed order, while LoadScene and
 * Destroy only queue work that Step applies at set points. Changes of parent or activity meet in
 * refreshLive, which settles the live flag down the subtree and has setLive wake or disable
 * components. Callbacks can reshape the tree meanwhile, so loops walk handles, update lists get
 * nulls instead of erasures, and destroyed objects rest in graveyards until the frame's end. The
 * free functions reach a world through g_current or their argument.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"

namespace engine {

namespace {
// The world that the free functions and the world statics act on. The constructor, makeCurrent,
// Step and the destructor change it; it is a plain pointer and owns nothing.
World* g_current = nullptr;
std::vector<World*> g_worlds;  // live worlds, oldest first
// Slot numbers are handed out once per process and serve as indexes in every world, so a static
// keeps one number while each world holds its own box for it.
std::atomic<std::size_t> g_nextStaticSlot{0};
std::atomic<std::size_t> g_nextFindSlot{0};
// Slack, in seconds, for comparing summed times, so that rounding in the sum does not cost an
// extra frame.
constexpr double kTimeEps = 1e-9;
}  // namespace

namespace detail {
std::size_t nextWorldStaticSlot() { return g_nextStaticSlot++; }
WorldStaticBox* worldStaticGet(std::size_t slot) { return World::current().staticGet(slot); }
WorldStaticBox* worldStaticPut(std::size_t slot, std::unique_ptr<WorldStaticBox> box) {
  return World::current().staticPut(slot, std::move(box));
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Construction and the current world

World::World() : prefs_(Prefs::inMemory(log_)) {
  // The new world becomes current at once, so making a second world redirects the free functions
  // to it until makeCurrent is called or that world goes.
  g_worlds.push_back(this);
  g_current = this;
  // $FPS_ASSETS_DIR (an installed program sets it to its own), else the build's assets folder.
  const char* assets = std::getenv("FPS_ASSETS_DIR");
  // A variable that is set but empty counts as unset.
  app_.resourcesDir = std::string(assets && *assets ? assets : FPS_ASSETS_DIR) + "/resources";
}

World::~World() {
  World* before = g_current;
  // The callbacks below may use the free functions, which must reach this world and not whichever
  // one happened to be current.
  g_current = this;
  // Tear the scene down with its callbacks, so components release what they hold in order.
  auto all = roots();
  for (GameObject* g : templates_) all.push_back(g);
  for (GameObject* g : all)
    if (!g->destroyed_) destroyObjectNow(*g);
  // Memory is released only after every teardown callback has run. Until here the graveyards kept
  // destroyed objects readable, so a later OnDestroy could still look at an earlier one through a
  // plain pointer.
  scheduler_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  objects_.clear();
  // OnDestroy callbacks may have written preferences, so the store is flushed after them and not
  // before.
  if (prefs_) prefs_->flush();
  ++systemsVersion_;  // a system asked for while the systems go is searched for, not remembered
  systems_.clear();
  ++systemsVersion_;
  services_.clear();
  statics_.clear();
  std::erase(g_worlds, this);
  // Never leave the facades pointing at a world that is gone: the newest live one takes over.
  g_current = (before && before != this) ? before : (g_worlds.empty() ? nullptr : g_worlds.back());
}

World& World::current() {
  if (!g_current) {
    std::fprintf(stderr, "engine: no world exists\n");
    std::abort();
  }
  return *g_current;
}
World* World::currentOrNull() { return g_current; }
void World::makeCurrent() { g_current = this; }

std::size_t World::nextFindSlot() { return g_nextFindSlot++; }

World::FindCacheEntry& World::findCacheEntry(std::size_t slot, bool includeInactive, bool all) const {
  // Four entries per slot, one for each pair of flags: slot 3 with inactive objects included and
  // all false is 3 * 4 + 2 + 0 = 14.
  std::size_t i = slot * 4 + (includeInactive ? 2 : 0) + (all ? 1 : 0);
  if (findCache_.size() <= i) findCache_.resize(i + 1);
  return findCache_[i];
}

// The old store is flushed before it is dropped, so its pending values are not lost. Step and the
// scene load call flush without a null test, so the replacement must not be null.
void World::setPrefs(std::unique_ptr<Prefs> p) {
  if (prefs_) prefs_->flush();
  prefs_ = std::move(p);
}

detail::WorldStaticBox* World::staticPut(std::size_t slot, std::unique_ptr<detail::WorldStaticBox> b) {
  if (statics_.size() <= slot) statics_.resize(slot + 1);
  // A second put into the same slot destroys the box that was there, and pointers to it with it.
  statics_[slot] = std::move(b);
  return statics_[slot].get();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) { return createObject(std::move(name), parent, false); }

GameObject& World::createObject(std::string name, Transform* parent, bool asTemplate) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  // Each object remembers its index in objects_, so destroyObjectNow can remove it without a
  // search. Code that reorders objects_ must keep slot_ in step.
  go.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    // The link is written directly instead of through SetParent: a new object has no world pose to
    // keep and no former parent to leave. A child takes the template mark of its parent, whatever
    // asTemplate says.
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    go.template_ = parent->gameObject().template_;
  } else if (asTemplate) {
    go.template_ = true;
    templates_.push_back(&go);
  } else {
    roots_.push_back(&go);
  }
  hierarchyChanged();
  // Inside a build scope the object is held back from going live, so its callbacks do not run
  // while the tree is half made. endBuild lifts the hold.
  if (buildDepth_ > 0) {
    go.deferWake_ = true;
    deferred_.push_back(&go);
  }
  refreshLive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
  return go;
}

GameObject& World::CreateTemplate(std::string name) { return createObject(std::move(name), nullptr, true); }

void World::removeRoot(GameObject& go) {
  std::erase(roots_, &go);
  hierarchyChanged();
}

// Survivors come after the scene's roots, and each group keeps its creation or attachment order.
// The result is a copy, so callers may destroy objects while walking it.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (GameObject* g : roots_)
    if (!g->survives_) out.push_back(g);
  for (GameObject* g : roots_)
    if (g->survives_) out.push_back(g);
  return out;
}

void World::DontDestroyOnLoad(GameObject& go) {
  if (go.transform().parent()) {
    log_.warning("DontDestroyOnLoad only works for root GameObjects: '" + go.name + "'");
    return;
  }
  go.survives_ = true;
  hierarchyChanged();  // survivors come after the scene's roots
}

void World::copyTree(const GameObject& src, GameObject& dst, std::unordered_map<Object*, Object*>& map) {
  // The map records original to copy for objects, transforms and components. Instantiate uses it
  // afterwards to turn references inside the original tree into references inside the copy.
  map[const_cast<GameObject*>(&src)] = &dst;
  map[&src.transform()] = &dst.transform();
  dst.tag = src.tag;
  dst.layer = src.layer;
  // The flag is written without refreshLive, so the hierarchy flags are out of date until
  // Instantiate recomputes them for the whole copy.
  dst.activeSelf_ = src.activeSelf_;
  dst.transform().localPosition = src.transform().localPosition;
  dst.transform().localRotation = src.transform().localRotation;
  dst.transform().localScale = src.transform().localScale;
  for (const auto& c : src.components_) {
    // The destination already has its own transform, filled in above, so cloning this one would
    // give the object a second.
    if (c.get() == src.transform_ || c->destroyed_) continue;
    if (!c->type_->clone) {
      log_.error("Instantiate: component " + c->typeName() + " on '" + src.name + "' cannot be copied");
      continue;
    }
    Component* copy = c->type_->clone(*c, dst);
    map[c.get()] = copy;
  }
  for (Transform* ch : src.transform().children()) {
    GameObject& child = CreateGameObject(ch->gameObject().name, &dst.transform());
    child.template_ = dst.template_;
    copyTree(ch->gameObject(), child, map);
  }
}

namespace {
// Re-points references that lead into the copied tree to the matching copies.
class RemapVisitor final : public FieldVisitor {
 public:
  // A reference to something outside the copied tree is not in the map and stays as it is, so the
  // copy shares that target with the original.
  explicit RemapVisitor(const std::unordered_map<Object*, Object*>& m) : map_(m) {}
  void reference(std::string_view, RefBase& r, FieldFlags) override {
    if (Object* o = r.object()) {
      auto it = map_.find(o);
      if (it != map_.end()) r.assignObject(it->second);
    }
  }
  void array(std::string_view, ArrayField& a) override {
    for (std::size_t i = 0; i < a.size(); ++i) a.visit(i, *this);
  }
  void record(std::string_view, RecordField& r) override {
    if (!r.numbersOnly()) r.visit(*this);
  }

 private:
  const std::unordered_map<Object*, Object*>& map_;
};
}  // namespace

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  // The scope holds back Awake until the references are remapped below. Without it a component
  // could wake while its fields still pointed into the original. The new root is made as an
  // ordinary object, so instantiating a template gives something that can go live.
  BuildScope scope(*this);
  // The copy is made at the root and attached afterwards, so copying an object under itself
  // does not copy the copy.
  GameObject& root = CreateGameObject(original.name);
  std::unordered_map<Object*, Object*> map;
  copyTree(original, root, map);
  if (parent) root.transform().SetParent(parent, false);
  // activeSelf came from the original: recompute the hierarchy flags before waking.
  refreshLive(root, parent ? parent->gameObject().activeInHierarchy_ : true);
  RemapVisitor remap(map);
  // Reflection runs over copies only, never over the originals. Transforms are left out because
  // copyTree has already set their pose and links.
  for (auto& [from, to] : map)
    if (auto* c = dynamic_cast<Component*>(to); c && c != &c->transform()) c->reflect(remap);
  hierarchyChanged();
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* made = nullptr;
  {
    // This scope encloses the one inside the other Instantiate. That inner one ends with the depth
    // going from 2 to 1, which wakes nothing, so Awake first runs after the position and rotation
    // are set.
    BuildScope scope(*this);
    made = &Instantiate(original, parent);
    made->transform().SetPosition(position);
    made->transform().SetRotation(rotation);
  }
  return *made;
}

void World::endBuild() {
  // Only the outermost scope does the waking; an inner one just lowers the count.
  if (--buildDepth_ > 0) return;
  // The list is taken out before any callback runs, because an Awake may open a scope of its own
  // and fill deferred_ again.
  auto list = std::move(deferred_);
  deferred_.clear();
  std::vector<std::shared_ptr<ObjectHandle>> handles;
  handles.reserve(list.size());
  for (GameObject* g : list) {
    // All holds are lifted before the first refresh, so waking a parent also wakes its children in
    // the same descent. Their own entries then find live_ set and are skipped.
    g->deferWake_ = false;
    handles.push_back(g->handle());
  }
  for (auto& h : handles) {
    auto* g = static_cast<GameObject*>(h->target);
    if (!g || g->live_) continue;
    Transform* p = g->transform_->parent_;
    refreshLive(*g, p ? p->gameObject().activeInHierarchy_ : true);
  }
  // Components added inside the scope to objects that were already live.
  auto comps = std::move(deferredComponents_);
  deferredComponents_.clear();
  std::vector<std::shared_ptr<ObjectHandle>> ch;
  ch.reserve(comps.size());
  for (Component* c : comps) ch.push_back(c->handle());
  // The flags are tested again because callbacks run earlier in this function may have woken or
  // destroyed this component, or switched its object off.
  for (auto& h : ch) {
    auto* c = static_cast<Component*>(h->target);
    if (c && !c->awoken_ && !c->destroyed_ && c->go_->live_) { wakeComponent(*c); syncTicking(*c); }
  }
}

void World::activeChanged(GameObject& go) {
  Transform* p = go.transform_->parent_;
  refreshLive(go, p ? p->gameObject().activeInHierarchy_ : true);
}

void World::reparented(GameObject& go) {
  if (go.destroyed_) return;  // Transform::SetParent refuses these; nothing to keep in step
  hierarchyChanged();
  Transform* p = go.transform_->parent_;
  // Both root lists are cleared of the object first, then at most one gets it back, so it cannot
  // be listed twice, whichever kind of place it came from.
  std::erase(roots_, &go);
  std::erase(templates_, &go);
  // Under a parent an object is a template exactly when its parent is; at the root it keeps
  // what it was (a template root stays a template).
  bool asTemplate = p ? p->gameObject().template_ : go.template_;
  // Survival belongs to roots. Under a parent the object shares that parent's fate, and moving it
  // back to the root later does not restore the mark.
  if (p) go.survives_ = false;
  else (asTemplate ? templates_ : roots_).push_back(&go);
  std::vector<GameObject*> tree{&go};
  // The list grows while it is walked, so the loop goes by index; an iterator would break when the
  // vector reallocates.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    tree[i]->template_ = asTemplate;
    for (Transform* ch : tree[i]->transform_->children_) tree.push_back(&ch->gameObject());
  }
  refreshLive(go, p ? p->gameObject().activeInHierarchy_ : true);
}

// Active in the hierarchy and live are two different things. An active object under an active
// parent has activeInHierarchy_ true, but as a template or inside a build scope it is still not
// live, so none of its components wake. The call goes down through all descendants, since each
// one's state depends on its parent's.
void World::refreshLive(GameObject& go, bool parentActive) {
  bool aih = go.activeSelf_ && parentActive;
  if (go.activeInHierarchy_ != aih) hierarchyChanged();
  go.activeInHierarchy_ = aih;
  bool live = aih && !go.template_ && !go.deferWake_ && !go.destroyed_;
  if (live != go.live_) setLive(go, live);
  if (go.destroyed_ && !live && !go.live_) { /* fallthrough to children */ }
  std::vector<Transform*> kids = go.transform_->children_;  // callbacks may reshape the tree
  for (Transform* ch : kids) {
    // A callback may have moved this child elsewhere since the list was copied; its new parent
    // decides its state then.
    if (ch->parent_ != go.transform_) continue;
    refreshLive(ch->gameObject(), go.activeInHierarchy_ && !go.destroyed_);
  }
}

void World::setLive(GameObject& go, bool live) {
  go.live_ = live;
  auto h = go.handle();
  // Callbacks may add, destroy or reorder components, or flip the object back: walk handles
  // taken now, and stop once a nested change has settled the object the other way.
  std::vector<std::shared_ptr<ObjectHandle>> comps;
  comps.reserve(go.components_.size());
  for (auto& c : go.components_)
    if (c.get() != go.transform_) comps.push_back(c->handle());
  for (auto& ch : comps) {
    // The handle shows whether the object itself outlived the last callback, and live_ shows
    // whether a nested call has already turned it the other way. In both cases the rest of this
    // walk is out of date.
    if (!h->target || go.live_ != live) return;
    auto* c = static_cast<Component*>(ch->target);
    if (!c || c->destroyed_) continue;
    if (live) {
      wakeComponent(*c);
      syncTicking(*c);
    } else {
      // Ticking stops and routines end before OnDisable runs, so a routine started earlier does
      // not resume for a component that has been told it is off.
      c->ticking_ = false;
      scheduler_.stopAllOf(*c);
      notifyDisable(*c);
    }
  }
}

void World::notifyEnable(Component& c) {
  // The flag makes OnEnable and OnDisable strictly alternate, however many paths report the same
  // change. It is set before the callback, so a nested call returns here.
  if (c.enableNotified_) return;
  c.enableNotified_ = true;
  c.OnEnable();
}

void World::notifyDisable(Component& c) {
  if (!c.enableNotified_) return;  // OnDisable only pairs an OnEnable that ran
  c.enableNotified_ = false;
  c.OnDisable();
}

void World::wakeComponent(Component& c) {
  // Awake runs once in a component's life, even if it is disabled, while OnEnable and Start need
  // enabled_. Awake may destroy the component or switch its object off, so both are tested again
  // before going on.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.destroyed_ || !c.go_->live_) return;
  }
  if (c.enabled_) {
    notifyEnable(c);
    // startQueued_ prevents a second entry when a component is switched off and on again before
    // its Start has run.
    if (!c.started_ && !c.startQueued_ && !c.destroyed_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::attachComponent(GameObject& go, Component& c) {
  hierarchyChanged();
  // Nothing is lost by returning here: setLive wakes all components of the object when it goes
  // live.
  if (!go.live_) return;
  if (buildDepth_ > 0) deferredComponents_.push_back(&c);  // wakes when the scope closes
  else { wakeComponent(c); syncTicking(c); }
}

void World::componentEnabledChanged(Component& c) {
  // Ticking is brought up to date before the callbacks, so a disabled component drops out of the
  // current update pass at once. A component that has not had its Awake gets no callback here,
  // because wakeComponent reads enabled_ later.
  syncTicking(c);
  if (!c.awoken_ || !c.go_->live_ || c.destroyed_) return;
  if (c.enabled_) {
    notifyEnable(c);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else {
    notifyDisable(c);
  }
}

bool World::isLiveFor(const Component& c) const { return c.enabled_ && c.awoken_ && c.go_->live_ && !c.destroyed_; }

void World::syncTicking(Component& c) { c.ticking_ = isLiveFor(c); }

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(Object* o, float delaySeconds) {
  if (!o || !o->alive()) return;
  if (delaySeconds > 0) {
    // The due time is game time: a delay of 2.5 asked at time 10 falls due at 12.5, and a time
    // scale of 0 holds it off. The handle lets the object go earlier by other means.
    delayedDestroys_.push_back({o->handle(), time_.time + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    if (g->destroyQueued_) return;
    g->destroyQueued_ = true;
  }
  destroyQueue_.push_back(o);
}

void World::DestroyImmediate(Object* o) {
  if (!o || !o->alive()) return;
  if (auto* g = dynamic_cast<GameObject*>(o)) destroyObjectNow(*g);
  else if (auto* c = dynamic_cast<Component*>(o)) destroyComponentNow(*c);
}

// Entries are set to null, not erased, because an update pass may be walking the same list by
// index. Step removes the nulls later, when no pass runs. Only a started component can be in the
// update lists, since runStarts alone adds to them.
void World::unregister(Component& c) {
  unsigned m = c.type_->callbacks;
  auto drop = [&](std::vector<Component*>& v) {
    for (auto& p : v)
      if (p == &c) { p = nullptr; listsDirty_ = true; }
  };
  if (c.started_) {
    if (m & kUpdate) drop(updaters_);
    if (m & kLateUpdate) drop(lateUpdaters_);
    if (m & kFixedUpdate) drop(fixedUpdaters_);
    if (m & kOnGUI) drop(guiers_);
    if (m & kAnimatorIK) drop(ikers_);
  }
  if (c.startQueued_) drop(startQueue_);
  std::erase(deferredComponents_, &c);
  scheduler_.forget(c);
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (&c == c.go_->transform_) {
    log_.error("Destroying the Transform of '" + c.go_->name + "' is not allowed");
    return;
  }
  // Marked first, so a callback that destroys the same component again returns at the top.
  c.destroyed_ = true;
  hierarchyChanged();
  c.ticking_ = false;
  notifyDisable(c);
  // OnDestroy pairs with Awake: a component that never woke gets none.
  if (c.awoken_) c.OnDestroy();
  unregister(c);
  c.invalidate();
  auto& comps = c.go_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      // The component may be destroying itself from its own method, so its memory moves to the
      // graveyard and stays until Step clears it.
      componentGraveyard_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
}

void World::destroyObjectNow(GameObject& go) {
  if (go.destroyed_) return;
  // Everything below goes too; collect it first, parents before children.
  std::vector<GameObject*> tree{&go};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* ch : tree[i]->transform_->children_) tree.push_back(&ch->gameObject());
  // The whole tree is marked before any callback runs. A nested destroy of any part then returns
  // at once, and refreshLive cannot bring a part back to life.
  for (GameObject* g : tree) g->destroyed_ = true;
  hierarchyChanged();
  // OnDisable (and routines stopped) for whatever was live.
  for (GameObject* g : tree)
    if (g->live_) setLive(*g, false);
  for (GameObject* g : tree) {
    // By index, with the size read each time, because OnDestroy may add components to this object.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (&c == g->transform_ || c.destroyed_) continue;
      c.destroyed_ = true;
      c.ticking_ = false;
      if (c.awoken_) c.OnDestroy();
      unregister(c);
    }
  }
  // The systems hear of the loss while the components still exist and the handles are still valid,
  // so they can look up what they kept for each object.
  for (auto& s : systems_)
    for (GameObject* g : tree) s->onObjectDestroyed(*g);
  Transform* p = go.transform_->parent_;
  if (p) std::erase(p->children_, go.transform_);
  go.transform_->parent_ = nullptr;
  removeRoot(go);
  std::erase(templates_, &go);
  std::erase(deferred_, &go);
  for (GameObject* g : tree) {
    for (auto& c : g->components_) c->invalidate();
    g->invalidate();
    std::erase(deferred_, g);
    // Free the slot: move the last object into it.
    std::size_t slot = g->slot_;
    graveyard_.push_back(std::move(objects_[slot]));
    if (slot != objects_.size() - 1) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
  }
  hierarchyChanged();
}

void World::applyDestroys() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_)
      if (d.target->target && time_.time + kTimeEps >= d.due) {
        // This only moves the object to the immediate queue and runs no callback, so
        // delayedDestroys_ does not change under the loop.
        Destroy(d.target->target);
        d.target.reset();
      }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target || !d.target->target; });
  }
  // OnDestroy may queue further objects, so the queue is drained in batches until it stays empty
  // and those go in the same frame.
  while (!destroyQueue_.empty()) {
    // Handles, not pointers: an entry may already be gone through DestroyImmediate.
    std::vector<std::shared_ptr<ObjectHandle>> batch;
    batch.reserve(destroyQueue_.size());
    // The queued plain pointers can still be read here, because objects destroyed since then lie
    // in the graveyards, which Step clears only after this call.
    for (Object* o : destroyQueue_) batch.push_back(o->handle());
    destroyQueue_.clear();
    for (auto& h : batch)
      if (h->target) DestroyImmediate(h->target);
  }
}

// ---------------------------------------------------------------------------------------------
// Finding

template <class Fn>
void World::walkHierarchy(bool includeInactive, std::vector<GameObject*>& stack, Fn&& fn) const {
  const std::vector<GameObject*>& roots = roots_;
  stack.clear();
  // roots() reversed onto the stack: the survivors first, then the scene's roots.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if ((*it)->survives_) stack.push_back(*it);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (!(*it)->survives_) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping an object skips everything below it, because its children are pushed only further
    // down.
    if (g->destroyed_ || g->template_) continue;
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (!fn(*g)) return;
    auto& kids = g->transform_->children_;
    // Pushed last to first, so children A, B, C come off the stack as A, B, C, each followed by
    // its own descendants before its next sibling.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void World::forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
  // This walk has a stack of its own: fn may call a find, which would rebuild the order cache and
  // clear the shared orderStack_.
  std::vector<GameObject*> stack;
  stack.reserve(roots_.size() + 64);
  walkHierarchy(includeInactive, stack, fn);
}

const std::vector<GameObject*>& World::hierarchyOrder(bool includeInactive) const {
  // One list per flag, valid while the version matches. The caller gets a reference to the cached
  // list itself, so it must not change the hierarchy and then search again while still walking it.
  OrderCache& c = orderCache_[includeInactive ? 1 : 0];
  if (c.version != hierarchyVersion_) {
    // Rebuilt on the first find after any change of the hierarchy, often once a frame in play:
    // walked directly, into lists kept for the next time.
    c.objects.clear();
    walkHierarchy(includeInactive, orderStack_, [&](GameObject& g) {
      c.objects.push_back(&g);
      return true;
    });
    c.version = hierarchyVersion_;
  }
  return c.objects;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* g = FindIncludingInactive(nameOrPath);
    return g && g->activeInHierarchy_ ? g : nullptr;
  }
  // Names are plain fields, so they are compared afresh; only the walk order is kept.
  for (GameObject* g : hierarchyOrder(false))
    if (g->name == nameOrPath) return g;
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view path) const {
  // For "a/b/c" a root named "a" is asked for "b/c"; if it has none, the next root of that name is
  // tried. Without a slash only roots are compared, unlike Find, which looks for a plain name
  // through the whole active hierarchy.
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // In roots() order (the scene's roots, then the survivors) without building that list: the
  // driver and the bot look objects up by path every frame.
  for (bool survivors : {false, true})
    for (GameObject* r : roots_) {
      if (r->survives_ != survivors || r->destroyed_ || r->name != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* g : hierarchyOrder(false))
    if (g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : hierarchyOrder(false))
    if (g->tag == tag) out.push_back(g);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineHandle World::startRoutine(Component& owner, Routine r) {
  // release hands the coroutine over to this function, so a refused one must be destroyed here;
  // otherwise the scheduler takes it.
  auto h = r.release();
  if (!h) return {};
  if (!owner.go_->live_ || owner.destroyed_) {
    log_.error("Coroutine couldn't be started because the game object '" + owner.go_->name + "' is inactive!");
    h.destroy();
    return {};
  }
  return scheduler_.start(owner, h);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Registering index 5 first leaves 0 to 4 as entries without a builder, which SceneIndex and
  // LoadScene treat as not there. Using an index again replaces its scene.
  if (scenes_.size() <= std::size_t(buildIndex)) scenes_.resize(std::size_t(buildIndex) + 1);
  scenes_[std::size_t(buildIndex)] = {std::move(name), std::move(builder)};
}

int World::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].builder && scenes_[i].name == name) return int(i);
  return -1;
}
bool World::HasScene(std::string_view name) const { return SceneIndex(name) >= 0; }
std::string World::SceneName(int i) const {
  return i >= 0 && std::size_t(i) < scenes_.size() ? scenes_[std::size_t(i)].name : std::string();
}

void World::LoadScene(std::string_view name) {
  int i = SceneIndex(name);
  if (i < 0) {
    log_.error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
    return;
  }
  LoadScene(i);
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || std::size_t(buildIndex) >= scenes_.size() || !scenes_[std::size_t(buildIndex)].builder) {
    log_.error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
    return;
  }
  if (!passOutside(*this, sessionTap_, inFrame_, [&] {
        OutsideEvent e;
        e.kind = OutsideEvent::Kind::Load;
        e.scene = buildIndex;
        return e;
      }))
    return;
  // Only noted here; the next Step does the load. A later request before then replaces this one.
  pendingScene_ = buildIndex;
}

void World::applySceneLoad() {
  if (pendingScene_ < 0) return;
  int idx = pendingScene_;
  // Cleared before any callback runs, so a LoadScene made by OnDestroy, by the builder or by an
  // Awake is kept for the next frame.
  pendingScene_ = -1;
  prefs_->flush();
  for (auto& s : systems_) s->onSceneUnload();
  // OnDestroy may create objects: repeat until nothing of the old scene is left.
  for (int pass = 0;; ++pass) {
    // Handles, because destroying one root may run a callback that destroys another on the list.
    std::vector<std::shared_ptr<ObjectHandle>> doomed;
    for (GameObject* g : roots_)
      if (!g->survives_) doomed.push_back(g->handle());
    for (GameObject* g : templates_)
      if (!g->survives_) doomed.push_back(g->handle());
    if (doomed.empty()) break;
    // Passes 0 to 15 destroy; what is still there on the next one is reported and left, so the
    // load cannot loop without end.
    if (pass == 16) {
      log_.error("Scene unload: objects keep creating objects while being destroyed; " +
                 std::to_string(doomed.size()) + " left behind");
      break;
    }
    if (pass > 0) log_.warning("Scene unload: objects created while the old scene was destroyed are destroyed too");
    for (auto& h : doomed)
      if (h->target) destroyObjectNow(*static_cast<GameObject*>(h->target));
  }
  activeSceneIndex_ = idx;
  activeSceneName_ = scenes_[std::size_t(idx)].name;
  ++sceneLoads_;
  {
    // Objects of the new scene wake when this block closes, after the builder has made and linked
    // all of them. The reference check follows that, so a field filled in by an Awake counts as
    // set.
    BuildScope scope(*this);
    SceneBuilder builder = scenes_[std::size_t(idx)].builder;  // the builder may register scenes
    builder(*this);
  }
  loadErrors_ = checkRequiredReferences();
  for (auto& e : loadErrors_) log_.error(e);
  for (auto& s : systems_) s->onSceneLoaded();
  sceneLoaded.Invoke(activeSceneName_);
}

namespace {
class RequiredRefCheck final : public FieldVisitor {
 public:
  RequiredRefCheck(const std::string& type, std::vector<std::string>& out) : type_(type), out_(out) {}
  void reference(std::string_view name, RefBase& r, FieldFlags flags) override {
    if ((unsigned(flags) & unsigned(FieldFlags::Required)) && !r.object())
      out_.push_back(type_ + "." + prefix_ + std::string(name) + " is not set");
  }
  void array(std::string_view, ArrayField& a) override {
    for (std::size_t i = 0; i < a.size(); ++i) a.visit(i, *this);
  }
  void record(std::string_view name, RecordField& r) override {
    if (r.numbersOnly()) return;  // vectors and colours hold no reference
    const std::size_t saved = prefix_.size();
    // For a type Shop with a record "slot" holding a field "icon", the prefix becomes "slot." and
    // the message reads "Shop.slot.icon is not set". Cutting back to the saved length undoes just
    // this level of nesting.
    prefix_.append(name).push_back('.');
    r.visit(*this);
    prefix_.resize(saved);
  }

 private:
  const std::string& type_;
  std::string prefix_;  // "records[2]." while inside a nested record
  std::vector<std::string>& out_;
};
}  // namespace

std::vector<std::string> World::checkRequiredReferences() const {
  std::vector<std::string> out;
  auto check = [&](GameObject& g) {
    for (auto& c : g.components_) {
      if (c.get() == g.transform_ || c->destroyed_) continue;
      RequiredRefCheck visitor(c->typeName(), out);
      c->reflect(visitor);
    }
  };
  forEachObject(true, [&](GameObject& g) {
    check(g);
    return true;
  });
  // Templates too: every copy would inherit the gap.
  for (GameObject* t : templates_) {
    std::vector<GameObject*> tree{t};
    for (std::size_t i = 0; i < tree.size(); ++i) {
      if (tree[i]->destroyed_) continue;
      check(*tree[i]);
      for (Transform* ch : tree[i]->transform_->children_) tree.push_back(&ch->gameObject());
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Application events

void World::tellLiveComponents(const std::function<void(Component&)>& call) {
  forEachObject(false, [&](GameObject& g) {
    auto h = g.handle();
    // The callback may add or destroy components, so the size is read on each turn, and the handle
    // tells whether the object itself is gone.
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
      Component& c = *g.components_[i];
      if (isLiveFor(c)) call(c);
      if (!h->target) break;
    }
    return true;
  });
  // What the callbacks saved is written out now, since the program may get no further frame after
  // a pause or a quit.
  prefs_->flush();
}

void World::Pause(bool paused) {
  if (!passOutside(*this, sessionTap_, inFrame_, [&] {
        OutsideEvent e;
        e.kind = OutsideEvent::Kind::Pause;
        e.flag = paused;
        return e;
      }))
    return;
  tellLiveComponents([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::requestQuit() {
  if (app_.quitRequested) return;
  if (!passOutside(*this, sessionTap_, inFrame_, [] {
        OutsideEvent e;
        e.kind = OutsideEvent::Kind::Quit;
        return e;
      }))
    return;
  tellLiveComponents([](Component& c) { c.OnApplicationQuit(); });
  app_.quitRequested = true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::runStarts() {
  if (startQueue_.empty()) return;
  auto due = std::move(startQueue_);
  startQueue_.clear();
  // Components woken while these start wait for the next frame.
  std::vector<std::shared_ptr<ObjectHandle>> handles;
  handles.reserve(due.size());
  // Entries may be null, left by unregister for components destroyed while they waited.
  for (Component* c : due) handles.push_back(c ? c->handle() : nullptr);
  for (auto& h : handles) {
    if (!h || !h->target) continue;
    auto* c = static_cast<Component*>(h->target);
    c->startQueued_ = false;
    if (c->started_ || !isLiveFor(*c)) continue;  // re-queued when it is next enabled
    // Set, and entered in the lists, before Start is called: if Start destroys the component,
    // unregister then finds it in the lists and removes it. As the update passes come later in the
    // frame, its first Update follows in the same Step.
    c->started_ = true;
    unsigned m = c->type_->callbacks;
    if (m & kUpdate) updaters_.push_back(c);
    if (m & kLateUpdate) lateUpdaters_.push_back(c);
    if (m & kFixedUpdate) fixedUpdaters_.push_back(c);
    if (m & kOnGUI) guiers_.push_back(c);
    if (m & kAnimatorIK) ikers_.push_back(c);
    c->Start();
  }
}

namespace {
// One pass over an update list. The size is read once: components started during the pass wait
// for the next one; entries destroyed during the pass are null or no longer ticking.
template <class Call>
inline void pass(std::vector<Component*>& list, Call call) {
  const std::size_t n = list.size();
  // Holding the bare pointer relies on the list not growing during a pass: Step calls runStarts,
  // the one place that adds, before the passes.
  Component* const* items = list.data();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (c && c->ticking()) call(c);
  }
}
}  // namespace

void World::runUpdates(std::vector<Component*>& list, unsigned kind) {
  switch (kind) {
    case kUpdate: pass(list, [](Component* c) { c->Update(); }); break;
    case kLateUpdate: pass(list, [](Component* c) { c->LateUpdate(); }); break;
    case kFixedUpdate: pass(list, [](Component* c) { c->FixedUpdate(); }); break;
    case kOnGUI: pass(list, [](Component* c) { c->OnGUI(); }); break;
    case kAnimatorIK:
      pass(list, [](Component* c) {
        auto* anim = c->gameObject().GetComponent<Animator>();
        if (anim && anim->enabled() && anim->ikPass) c->OnAnimatorIK(0);
      });
      break;
  }
}

void World::runFixedSteps() {
  // The accumulator takes scaled and capped frame time. With a fixed step of 0.02 and a frame of
  // 0.05, two steps run and 0.01 is carried to the next frame. The small tolerance in the loop
  // keeps rounding from putting off a step that is due.
  if (time_.timeScale <= 0 || time_.fixedDeltaTime <= 0) return;
  fixedAccum_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (fixedAccum_ + 1e-7 >= time_.fixedDeltaTime) {
    fixedAccum_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;  // what FixedUpdate reads as the step
    runUpdates(fixedUpdaters_, kFixedUpdate);
    for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
    scheduler_.resume(true);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

void World::compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

std::vector<std::pair<std::string, std::string>> World::outsideState() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : systems_) s->saveOutsideState(out);
  return out;
}

void World::restoreOutsideState(const std::vector<std::pair<std::string, std::string>>& state) {
  // Every system is offered every pair, so each has to pick out its own by name.
  for (const auto& [name, text] : state)
    for (auto& s : systems_) s->restoreOutsideState(name, text);
}

void World::Step() { Step(time_.frameStep); }

void World::Step(float realSeconds) {
  // The world is made current for the length of the frame, so free functions called by its
  // components act on it even when another world was current.
  World* before = g_current;
  g_current = this;
  // A recorded session notes the frame's length; a replayed one applies what was done to the
  // world before this frame and sets the recorded length.
  if (sessionTap_) sessionTap_->frameBegin(*this, realSeconds);
  inFrame_ = true;
  // 0. outside answers: the questions of the last frame go out; a headless frame starts only once
  //    their answers have come (or timed out)
  if (!outsideAnswers_.empty()) {
    std::vector<std::weak_ptr<OutsideAnswer>> pending;
    // Swapped out first, so questions raised while these are asked wait for the next frame. The
    // pointers are weak: an answer nobody holds any more is dropped without being asked.
    pending.swap(outsideAnswers_);
    for (auto& a : pending)
      if (auto answer = a.lock()) answer->ask();
    if (holdClockForOutsideAnswers) {
      auto stillOut = [&] {
        return std::any_of(pending.begin(), pending.end(), [](auto& a) {
          auto answer = a.lock();
          return answer && !answer->settled();
        });
      };
      // whileHeld is called over and over while answers are out. Once it returns false it is
      // dropped, for later frames as well, and the blocking wait below takes over.
      while (whileHeld && stillOut())
        if (!whileHeld()) whileHeld = nullptr;
      for (auto& a : pending)
        if (auto answer = a.lock()) answer->waitUntilAnswered();
    }
  }
  // 1. clock, pending scene load
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  // The cap comes before the scale: a real step of 0.5 with a maximum of 0.1 and a scale of 0.5
  // gives 0.05 of game time. The unscaled clocks still advance by the full 0.5.
  time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realSeconds;
  time_.realtimeSinceStartup += realSeconds;
  // The load comes after the clock and before the starts, so a new scene wakes at this frame's
  // time and gets its Start and first Update in this same frame.
  applySceneLoad();
  // 2. Start
  runStarts();
  // 3. fixed steps with physics
  runFixedSteps();
  // 4. input
  input_.sample(time_.unscaledDeltaTime);
  if (sessionTap_) sessionTap_->inputSampled(*this, input_);
  // 5. Update
  runUpdates(updaters_, kUpdate);
  // 6. routines
  scheduler_.resume(false);
  // 7. delayed calls
  scheduler_.runInvokes();
  // 8. animator IK
  runUpdates(ikers_, kAnimatorIK);
  // 9. LateUpdate
  runUpdates(lateUpdaters_, kLateUpdate);
  // 10. the systems' late frame
  for (auto& s : systems_) s->lateFrame();
  // 11. OnGUI
  runUpdates(guiers_, kOnGUI);
  // 12. deferred destroys; what ended this frame leaves the lists
  applyDestroys();
  // Compacting is put off to this point because no update pass is walking the lists now.
  if (listsDirty_) {
    for (auto* l : {&updaters_, &lateUpdaters_, &fixedUpdaters_, &guiers_, &ikers_, &startQueue_}) compact(*l);
    listsDirty_ = false;
  }
  scheduler_.prune();
  // Freed only after the passes, the destroys and the pruning, so plain pointers to objects that
  // died during the frame stay readable until here.
  graveyard_.clear();
  componentGraveyard_.clear();
  // 13. store
  prefs_->flush();
  inFrame_ = false;
  if (sessionTap_) sessionTap_->frameEnd(*this);
  // 14. the frame is presented (a window backend draws and sounds it)
  frameEnded.Invoke();
  // The world that was current at entry is put back, so stepping one world from code of another
  // leaves that other one current.
  g_current = before == this ? this : before;
}

void World::StepSeconds(double seconds, long long maxFrames) {
  // Game time; while the time scale is 0 the frames count their real length instead, so a
  // paused game still moves on.
  double remaining = seconds;
  // With 0.25 seconds of game time per frame, one second takes four frames. A last frame may run
  // past the end, as frames are not shortened, and maxFrames stops the loop early.
  for (long long i = 0; i < maxFrames && remaining > kTimeEps; ++i) {
    Step();
    remaining -= time_.deltaTime > 0 ? time_.deltaTime : time_.unscaledDeltaTime;
  }
}

void World::StepRealtime(double seconds) {
  // Measured on the world's own real time, which grows by the frame step, so the time scale does
  // not matter and nothing here waits for the system clock.
  double target = time_.realtimeSinceStartup + seconds;
  while (time_.realtimeSinceStartup + kTimeEps < target) Step();
}

// ---------------------------------------------------------------------------------------------
// Free functions

void Destroy(Object* o, float delaySeconds) { World::current().Destroy(o, delaySeconds); }
// Destroying by pointer goes to the current world, while the calls below take the world from the
// object they are given. With several worlds alive, the right one must be current here.
void DestroyImmediate(Object* o) { World::current().DestroyImmediate(o); }
void DontDestroyOnLoad(GameObject& go) { go.world().DontDestroyOnLoad(go); }
GameObject& Instantiate(const GameObject& original, Transform* parent) { return original.world().Instantiate(original, parent); }
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  return original.world().Instantiate(original, position, rotation, parent);
}

}  // namespace engine
