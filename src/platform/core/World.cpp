// The scene runtime and its frame loop (see World.h).
#include "platform/core/World.h"

#include <algorithm>
#include <variant>

#include "platform/ads/TestAdNetwork.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace engine {

namespace {

// Records every authored field of a component in visiting order...
using TapeValue = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, GameObject*, size_t>;

class RecordFields final : public Reflector {
 public:
  std::vector<TapeValue> tape;
  void value(std::string_view, bool& v) override { tape.emplace_back(v); }
  void value(std::string_view, int& v) override { tape.emplace_back(v); }
  void value(std::string_view, float& v) override { tape.emplace_back(v); }
  void value(std::string_view, std::string& v) override { tape.emplace_back(v); }
  void value(std::string_view, glm::vec2& v) override { tape.emplace_back(v); }
  void value(std::string_view, glm::vec3& v) override { tape.emplace_back(v); }
  void value(std::string_view, glm::vec4& v) override { tape.emplace_back(v); }
  void reference(std::string_view, RefSlot& s) override { tape.emplace_back(s.target()); }
  void list(std::string_view, ListSlot& s) override {
    tape.emplace_back(s.size());
    for (size_t i = 0; i < s.size(); ++i) s.visit(i, *this);
  }
  void structure(std::string_view, StructSlot& s) override { s.visit(*this); }
};

// ...and plays them back into a fresh component of the same type, pointing references that
// named an object of the copied tree at its copy.
class ReplayFields final : public Reflector {
 public:
  ReplayFields(const std::vector<TapeValue>& t, const std::unordered_map<const GameObject*, GameObject*>& m)
      : tape_(t), map_(m) {}
  template <class T>
  void take(T& v) {
    if (at_ < tape_.size()) {
      if (auto* p = std::get_if<T>(&tape_[at_])) v = *p;
      ++at_;
    }
  }
  void value(std::string_view, bool& v) override { take(v); }
  void value(std::string_view, int& v) override { take(v); }
  void value(std::string_view, float& v) override { take(v); }
  void value(std::string_view, std::string& v) override { take(v); }
  void value(std::string_view, glm::vec2& v) override { take(v); }
  void value(std::string_view, glm::vec3& v) override { take(v); }
  void value(std::string_view, glm::vec4& v) override { take(v); }
  void reference(std::string_view, RefSlot& s) override {
    GameObject* target = nullptr;
    take(target);
    if (target) {
      auto it = map_.find(target);
      if (it != map_.end()) target = it->second;
    }
    s.assign(target);
  }
  void list(std::string_view, ListSlot& s) override {
    size_t n = 0;
    take(n);
    s.resize(n);
    for (size_t i = 0; i < n; ++i) s.visit(i, *this);
  }
  void structure(std::string_view, StructSlot& s) override { s.visit(*this); }

 private:
  const std::vector<TapeValue>& tape_;
  const std::unordered_map<const GameObject*, GameObject*>& map_;
  size_t at_ = 0;
};

std::string label(const Component& c) { return std::string(c.typeName()) + " on '" + c.gameObject().name() + "'"; }

}  // namespace

World::World(WorldOptions options)
    : routines_(time_),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsSystem>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      random_(std::make_unique<Random>(options.seed)) {
  if (options.prefs) {
    prefs_ = options.prefs;
  } else {
    ownedPrefs_ = PrefStore::inMemory();
    prefs_ = ownedPrefs_.get();
  }
}

World::~World() {
  ads_.reset();  // joins the ad SDKs' threads before anything they may post to goes
  // End everything in order so that handlers still see a whole world.
  kept_.clear();
  unloadScene();
  assets_.clear();
}

AdPlatform& World::ads() {
  if (!ads_) ads_ = std::make_unique<TestAdNetwork>(mainThread_);
  return *ads_;
}

void World::setAds(std::unique_ptr<AdPlatform> ads) { ads_ = std::move(ads); }

// --- ads --------------------------------------------------------------------------------

// --- objects ----------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
  auto o = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  GameObject& ref = *o;
  structureChanged();
  if (parent && parent->gameObject().asset_) {
    o->asset_ = true;
    o->activeInHierarchy_ = false;
    assets_.push_back(std::move(o));
  } else {
    objects_.push_back(std::move(o));
  }
  if (parent) ref.transform().setParent(parent, false);
  return ref;
}

GameObject& World::createAsset(std::string name) {
  auto o = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  o->asset_ = true;
  o->activeInHierarchy_ = false;
  GameObject& ref = *o;
  assets_.push_back(std::move(o));
  return ref;
}

GameObject& World::copyTree(const GameObject& src, Transform* parent, std::unordered_map<const GameObject*, GameObject*>& map,
                            std::vector<std::pair<const Component*, Component*>>& comps) {
  GameObject& dst = createObject(src.name_, nullptr);
  dst.tag_ = src.tag_;
  dst.activeSelf_ = src.activeSelf_;
  dst.activeInHierarchy_ = false;  // settled once the tree is placed
  dst.transform_.localPosition_ = src.transform_.localPosition_;
  dst.transform_.localRotation_ = src.transform_.localRotation_;
  dst.transform_.localScale_ = src.transform_.localScale_;
  dst.transform_.touch();
  if (parent) {
    dst.transform_.parent_ = parent;
    parent->children_.push_back(&dst.transform_);
  }
  map[&src] = &dst;
  for (const auto& c : src.components_) {
    if (c->destroyed_) continue;
    auto copy = c->createSameType();
    copy->enabled_ = c->enabled_;
    Component* raw = copy.get();
    dst.addComponent(std::move(copy));
    comps.emplace_back(c.get(), raw);
  }
  for (Transform* child : src.transform_.children_) copyTree(child->gameObject(), &dst.transform_, map, comps);
  return dst;
}

GameObject& World::instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  beginLoad();
  std::unordered_map<const GameObject*, GameObject*> map;
  std::vector<std::pair<const Component*, Component*>> comps;
  GameObject& root = copyTree(original, nullptr, map, comps);
  root.name_ += "(Clone)";
  for (auto& [from, to] : comps) {
    RecordFields rec;
    const_cast<Component*>(from)->reflect(rec);
    ReplayFields play(rec.tape, map);
    to->reflect(play);
  }
  if (parent) root.transform_.setParent(parent, false);
  root.transform_.setPosition(position);
  root.transform_.setRotation(rotation);
  // Settle the active state of the copy from the top down (no handlers run while loading).
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    Transform* p = o->transform_.parent_;
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->asset_;
    for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
  }
  endLoad();
  return root;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

void World::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds <= 0.0f) object.destroyPending_ = true;
  pendingDestroy_.push_back({object.weak_from_this(), {}, time_.time_ + std::max(0.0f, delaySeconds)});
}

void World::destroy(Component& component, float delaySeconds) {
  if (component.destroyed_) return;
  if (delaySeconds <= 0.0f) component.destroyPending_ = true;
  pendingDestroy_.push_back({{}, component.weak_from_this(), time_.time_ + std::max(0.0f, delaySeconds)});
}

void World::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().root().gameObject();
  if (root != &object) warn("DontDestroyOnLoad only works for root objects; keeping the root '" + root->name() + "'");
  if (!isKeptAcrossLoads(*root)) kept_.push_back(root);
}

bool World::isKeptAcrossLoads(const GameObject& object) const {
  const GameObject* root = &const_cast<GameObject&>(object).transform().root().gameObject();
  return std::find(kept_.begin(), kept_.end(), root) != kept_.end();
}

void World::beginLoad() { ++loadDepth_; }

void World::endLoad() {
  if (loadDepth_ > 0) --loadDepth_;
  if (loadDepth_ > 0) return;
  std::vector<Component*> pending;
  pending.swap(loading_);
  for (Component* c : pending) {
    if (!c->destroyed_ && c->owner_->activeInHierarchy_) awakeAndEnable(*c);
  }
}

void World::componentAdded(GameObject& o, Component& c) {
  structureChanged();
  if (loadDepth_ > 0) {
    loading_.push_back(&c);
    return;
  }
  if (o.activeInHierarchy_) awakeAndEnable(c);
}

void World::awakeAndEnable(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
  }
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy_) {
    c.enabledCalled_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
  }
}

void World::disableComponent(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
  routines_.stopAll(c);
}

void World::activeChanged(GameObject& o, bool nowActive) {
  structureChanged();
  std::vector<std::shared_ptr<Component>> comps = o.components_;
  for (auto& c : comps) {
    if (c->destroyed_) continue;
    if (nowActive) {
      if (loadDepth_ > 0) {
        if (std::find(loading_.begin(), loading_.end(), c.get()) == loading_.end()) loading_.push_back(c.get());
      } else {
        awakeAndEnable(*c);
      }
    } else {
      disableComponent(*c);
    }
  }
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  structureChanged();
  disableComponent(c);
  if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  c.destroyed_ = true;
  routines_.forget(c);
}

void World::destroyNow(GameObject& o) {
  if (o.destroyed_) return;
  structureChanged();
  // Children first are hidden with their parent; handlers see the tree as it was.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroyed_) continue;
    tree.push_back(g);
    for (Transform* c : g->transform_.children_) stack.push_back(&c->gameObject());
  }
  for (GameObject* g : tree) {
    std::vector<std::shared_ptr<Component>> comps = g->components_;
    for (auto& c : comps) destroyComponentNow(*c);
  }
  for (GameObject* g : tree) {
    g->destroyed_ = true;
    g->activeInHierarchy_ = false;
  }
  o.transform_.detachFromParent();
  kept_.erase(std::remove(kept_.begin(), kept_.end(), &o), kept_.end());
}

void World::unloadScene() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->destroyed_ && !o->transform_.parent_ && !isKeptAcrossLoads(*o)) roots.push_back(o.get());
  }
  for (GameObject* r : roots) destroyNow(*r);
  for (auto& a : assets_) {
    if (!a->transform_.parent_) {
      std::vector<std::shared_ptr<Component>> comps = a->components_;
      for (auto& c : comps) destroyComponentNow(*c);
      a->destroyed_ = true;
    }
  }
  // Children of the asset roots are marked too.
  for (auto& a : assets_) a->destroyed_ = true;
  assets_.clear();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }), objects_.end());
  pendingDestroy_.clear();
  loading_.clear();
}

// --- queries ----------------------------------------------------------------------------

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

static GameObject* findIn(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view path, bool activeOnly) {
  size_t slash = path.find('/');
  for (const auto& o : objects) {
    if (!o->alive() || (activeOnly && !o->activeInHierarchy())) continue;
    if (slash == std::string_view::npos) {
      if (o->name() == path) return o.get();
    } else if (!o->transform().parent() && o->name() == path.substr(0, slash)) {
      Transform* t = o->transform().find(path.substr(slash + 1));
      if (t && (!activeOnly || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::find(std::string_view path) const { return findIn(objects_, path, true); }
GameObject* World::findAny(std::string_view path) const { return findIn(objects_, path, false); }

void World::setViewCamera(Ref<Camera> camera) { viewCamera_ = std::move(camera); }
Camera* World::viewCamera() const { return viewCamera_.get(); }

Camera* World::mainCamera() const {
  Camera* first = nullptr;
  for (const auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (Camera* c : o->getComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (o->tag_ == "MainCamera") return c;
      if (!first) first = c;
    }
  }
  return first;
}

// --- UI hook-up -------------------------------------------------------------------------

void World::addPointerBlocker(PointerBlocker* b) { blockers_.push_back(b); }
void World::removePointerBlocker(PointerBlocker* b) {
  blockers_.erase(std::remove(blockers_.begin(), blockers_.end(), b), blockers_.end());
}
bool World::isPointerOverUi() const { return isPointerOverUi(input_->mousePosition()); }
bool World::isPointerOverUi(const glm::vec2& p) const {
  return std::any_of(blockers_.begin(), blockers_.end(), [&](PointerBlocker* b) { return b->blocksPointerAt(p); });
}

void World::addPhaseHook(Phase phase, std::function<void()> hook) { phaseHooks_.emplace_back(phase, std::move(hook)); }

void World::runPhase(Phase phase) {
  // By index: a hook may add hooks (they run from the next frame on... or later in this loop).
  for (size_t i = 0; i < phaseHooks_.size(); ++i) {
    if (phaseHooks_[i].first != phase) continue;
    auto hook = phaseHooks_[i].second;  // a copy: the vector may grow while it runs
    hook();
  }
}

// --- the frame --------------------------------------------------------------------------

void World::reportCallbackError(const Component& c, std::string_view what, std::string_view message) {
  error(std::string(what) + " of " + label(c) + " ended: " + std::string(message));
}

// The components of active objects, in creation order, into the reused scratch list.
std::vector<Component*>& World::liveComponents(bool fixedStep) {
  CallList& calls = fixedStep ? fixedCalls_ : updateCalls_;
  // Made again only when the scene's shape changed (an object made, destroyed, shown or hidden,
  // a component added or destroyed: structureRevision) or a component started or was found to
  // have no such call of its own (callsRevision_).
  if (calls.made && calls.structure == structureRevision_ && calls.calls == callsRevision_) return calls.components;
  calls.components.clear();
  for (const auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) {
      // A started component whose type has no such call of its own is not asked again.
      if (c->started_ && !(fixedStep ? c->takesFixedUpdates_ : c->takesUpdates_)) continue;
      calls.components.push_back(c.get());
    }
  }
  calls.made = true;
  calls.structure = structureRevision_;
  calls.calls = callsRevision_;
  return calls.components;
}

// Whether the component takes its per-frame calls now; starts it first when it never ran.
bool World::readyToRun(Component& c) {
  if (c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return false;
  if (!c.started_) {
    c.started_ = true;
    ++callsRevision_;
    guarded(c, "start", [&] { c.start(); });
  }
  return !c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy_;
}

void World::runUpdates() {
  std::vector<Component*>& local = liveComponents(false);
  // Every pending start runs before the first update of the frame.
  for (Component* c : local) {
    if (!c->started_) readyToRun(*c);
  }
  for (Component* c : local) {
    if (c->started_ && readyToRun(*c)) {
      guarded(*c, "update", [&] { c->update(); });
      if (!c->takesUpdates_) ++callsRevision_;
    }
  }
}

void World::runFixedSteps() {
  const double fixed = time_.fixedDeltaTime_;
  time_.fixedAccumulator_ += time_.delta_;
  while (time_.fixedAccumulator_ + 1e-9 >= fixed && fixed > 0.0) {
    time_.fixedAccumulator_ -= fixed;
    time_.inFixedStep_ = true;
    for (Component* c : liveComponents(true)) {
      if (readyToRun(*c)) {
        guarded(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
        if (!c->takesFixedUpdates_) ++callsRevision_;
      }
    }
    physics_->step(static_cast<float>(fixed));
    time_.inFixedStep_ = false;
  }
}

void World::endOfFrame() {
  if (!pendingDestroy_.empty()) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
      (p.at <= time_.time_ + 1e-9 ? due : later).push_back(p);
    }
    pendingDestroy_ = std::move(later);
    bool anyObject = false;
    for (auto& p : due) {
      if (auto o = p.object.lock()) {
        destroyNow(*o);
        anyObject = true;
      } else if (auto c = p.component.lock()) {
        destroyComponentNow(*c);
        auto& list = c->owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
      }
    }
    if (anyObject) {
      objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
                     objects_.end());
      assets_.erase(std::remove_if(assets_.begin(), assets_.end(), [](const auto& o) { return o->destroyed_; }), assets_.end());
    }
  }
  runPhase(Phase::EndOfFrame);
  scenes_->processPending();
}

void World::suspend(const void* holder) {
  if (std::find(suspenders_.begin(), suspenders_.end(), holder) == suspenders_.end()) suspenders_.push_back(holder);
}

void World::resume(const void* holder) { std::erase(suspenders_, holder); }

void World::tick(float dt) {
  const bool held = suspended();  // at the frame's start: whether its game time advances
  double frame = std::min<double>(std::max(0.0f, dt), time_.maximumDeltaTime_);
  time_.unscaledDelta_ = std::max(0.0f, dt);
  time_.unscaledTime_ += time_.unscaledDelta_;
  time_.delta_ = held ? 0.0 : frame * time_.timeScale_;
  time_.time_ += time_.delta_;
  ++time_.frameCount_;

  if (!held) runFixedSteps();

  input_->beginFrame();
  if (!held) physics_->dispatchPointer();

  if (ads_) ads_->frame(time_.unscaledTime_);
  mainThread_.drain();
  runPhase(Phase::BeforeUpdate);
  if (!suspended()) {
    runUpdates();
    runPhase(Phase::AfterUpdate);
    routines_.runDue();
    runPhase(Phase::AfterRoutines);
  }
  endOfFrame();
  if (renderHook_) renderHook_(*this);
}

}  // namespace engine
