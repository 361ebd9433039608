// The scene runtime: every live game object, the clocks, the frame loop and the services
// (physics, input, scenes, random numbers, the preference store) that components reach.
//
// Frame order of tick(dt):
//  1. fixed steps due by game time, each: every fixedUpdate, the physics step, then the
//     contact handlers (collision enter; trigger enter and exit) in the order found;
//  2. input for the frame, then the pointer handlers on colliders (press, drag, release);
//  3. the ad platform's frame and the main-thread queue's actions, then start() of components
//     not started yet, then every update();
//  4. routines and delayed calls that are due;
//  5. end of frame: deferred destruction, then a requested scene load;
//  6. the render hook, when one is set.
// No fixed step runs while the time scale is 0; updates still do.
//
// Suspended (suspend(), as a phone pauses an app while an ad covers it): the game stands still.
// Game time does not advance and no fixed step runs; the pointer handlers on colliders, start(),
// update(), the AfterUpdate and AfterRoutines hooks and the routines are not run; the audio
// device holds every voice. What still runs: the unscaled clock (the run's real time), the
// frame's input, the ad platform's frame, the main-thread queue, the BeforeUpdate hooks (the
// UI's clicks, for the ad's own buttons), the end of frame (deferred destruction by game time
// waits, scene loads asked for before go ahead) and the render. The time scale is not touched:
// on resume everything goes on where it stood. Suspension is looked at between the phases: a
// frame resumed by its ad step or its clicks runs its updates and routines (with a game-time
// delta of 0); a frame suspended by its clicks runs none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace engine {

class Input;
class PhysicsSystem;
class SceneManager;
class Random;
class PrefStore;
class Camera;
class AdPlatform;

// Something on screen that takes the pointer (a UI element), asked by isPointerOverUi().
class PointerBlocker {
 public:
  virtual ~PointerBlocker() = default;
  virtual bool blocksPointerAt(const glm::vec2& screenPoint) const = 0;
};

struct WorldOptions {
  uint64_t seed = 1;
  PrefStore* prefs = nullptr;  // not owned; an in-memory store is made when null
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  Input& input() { return *input_; }
  PhysicsSystem& physics() { return *physics_; }
  SceneManager& scenes() { return *scenes_; }
  Random& random() { return *random_; }
  PrefStore& prefs() { return *prefs_; }
  RoutineScheduler& routines() { return routines_; }
  // The main-thread queue: work posted from any thread runs during the next frame, before the
  // per-frame updates (see MainThreadQueue.h).
  MainThreadQueue& mainThread() { return mainThread_; }
  // The ad SDKs. Without setAds() the built-in test ad network with its default settings
  // (everything fills) is made on first use.
  AdPlatform& ads();
  void setAds(std::unique_ptr<AdPlatform> ads);

  // --- objects ---
  // A new empty, active object (under `parent` when given). Components added to it are
  // awoken at once, unless a load is in progress (see beginLoad).
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // A template that is not part of the scene: never updated, found or shown; copied with
  // instantiate(). Templates live as long as the world unless destroyed.
  GameObject& createAsset(std::string name);
  // Copies a template object tree (components with their authored fields; references that
  // point inside the copied tree point into the copy). The copy is placed at the given world
  // pose (or the template's own) and awoken at once.
  GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

  // Destroys at the end of this frame, or `delaySeconds` of game time later.
  void destroy(GameObject& object, float delaySeconds = 0.0f);
  void destroy(Component& component, float delaySeconds = 0.0f);
  // Keeps a root object (and its children) across scene loads.
  void dontDestroyOnLoad(GameObject& object);
  bool isKeptAcrossLoads(const GameObject& object) const;

  // Scene loading brackets: objects and components made between these are awoken and enabled
  // together, in creation order, by endLoad(), after every field has been set.
  void beginLoad();
  void endLoad();
  // Ends every object that is not kept across loads, at once (used when a scene is loaded).
  void unloadScene();

  // --- queries (active objects only unless asked) ---
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  // The first active object with this name, or with this path of names from a root ("A/B").
  GameObject* find(std::string_view nameOrPath) const;
  // Any object (active or not) with this name or path, for tools and tests.
  GameObject* findAny(std::string_view nameOrPath) const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // The first active, enabled camera tagged "MainCamera", else the first active camera.
  Camera* mainCamera() const;
  // The camera the picture is drawn through instead of the main camera, while one is set (a
  // replay's view): the game's rules and input still see the main camera. The camera need not
  // be enabled; a destroyed one reads as none.
  void setViewCamera(Ref<Camera> camera);
  Camera* viewCamera() const;
  // A run that makes a picture of itself (the runner's --gif): the game's own views (an instant
  // replay) are not cut short by the input that cut them in the run it plays back, and the
  // picture is the scene's alone, without the user interface over it.
  void setMakingClip(bool on) { makingClip_ = on; }
  bool makingClip() const { return makingClip_; }

  // --- user interface hook-up ---
  void addPointerBlocker(PointerBlocker* b);
  void removePointerBlocker(PointerBlocker* b);
  // Whether the pointer (or the given point) is over a user-interface element that blocks it.
  bool isPointerOverUi() const;
  bool isPointerOverUi(const glm::vec2& screenPoint) const;

  // --- the frame ---
  void tick(float dt);
  void setRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }
  // Systems that want a call at a point of the frame (audio, UI, animators), in order added.
  enum class Phase { BeforeUpdate, AfterUpdate, AfterRoutines, EndOfFrame };
  void addPhaseHook(Phase phase, std::function<void()> hook);

  // Suspends the game until every holder that suspended it has resumed it (a holder counts
  // once; resume() by one that does not hold it does nothing). See the banner.
  void suspend(const void* holder);
  void resume(const void* holder);
  bool suspended() const { return !suspenders_.empty(); }

  bool quitRequested() const { return quit_; }
  void quit() { quit_ = true; }
  // Whether a frame of this run may still be drawn: true until the runner says no more will be
  // (a headless run with no screenshot to take, or once it is taken), then false for good. Work
  // that only feeds the picture may be left undone from then on, and is never made up; nothing
  // the game decides or logs may depend on that work.
  bool framesDrawn() const { return framesDrawn_; }
  void endDrawnFrames() { framesDrawn_ = false; }

  // Runs a component callback as a boundary: an exception is logged and ends only it.
  template <class F>
  void guarded(const Component& c, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      reportCallbackError(c, what, e.what());
    }
  }
  void reportCallbackError(const Component& c, std::string_view what, std::string_view message);

  // Bumped whenever the shape of the scene changes: an object made, destroyed, shown or
  // hidden, re-parented or moved among its siblings; a component added, enabled, disabled or
  // destroyed. Caches of what follows from the hierarchy (the UI layout) compare it.
  unsigned structureRevision() const { return structureRevision_; }
  void structureChanged() { ++structureRevision_; }

  // Lifecycle plumbing used by GameObject.
  void componentAdded(GameObject& o, Component& c);
  void activeChanged(GameObject& o, bool nowActive);

 private:
  void awakeAndEnable(Component& c);
  void disableComponent(Component& c);
  void runUpdates();
  // The components of active objects, in creation order, that take this frame's updates (or
  // this step's fixed updates): those not started yet and those whose type has its own.
  std::vector<Component*>& liveComponents(bool fixedStep);
  bool readyToRun(Component& c);
  void runFixedSteps();
  void endOfFrame();
  void runPhase(Phase phase);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  GameObject& copyTree(const GameObject& src, Transform* parent, std::unordered_map<const GameObject*, GameObject*>& map,
                       std::vector<std::pair<const Component*, Component*>>& comps);

  Time time_;
  MainThreadQueue mainThread_;
  std::unique_ptr<AdPlatform> ads_;  // destroyed first: its threads may post to mainThread_
  RoutineScheduler routines_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Random> random_;
  Ref<Camera> viewCamera_;
  bool makingClip_ = false;
  std::unique_ptr<PrefStore> ownedPrefs_;
  PrefStore* prefs_ = nullptr;

  std::vector<std::shared_ptr<GameObject>> objects_;  // scene objects, creation order
  std::vector<std::shared_ptr<GameObject>> assets_;
  std::vector<GameObject*> kept_;  // roots kept across loads
  struct PendingDestroy {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<Component> component;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  // The components that take updates, and those that take fixed updates, as last listed.
  struct CallList {
    std::vector<Component*> components;
    bool made = false;
    unsigned structure = 0;  // structureRevision_ when made
    unsigned calls = 0;      // callsRevision_ when made
  };
  CallList updateCalls_, fixedCalls_;
  unsigned callsRevision_ = 0;       // bumped when a component starts or turns out to have no such call
  std::vector<Component*> loading_;  // components awaiting awake while a load is in progress
  int loadDepth_ = 0;
  uint64_t nextObjectId_ = 1;
  std::vector<PointerBlocker*> blockers_;
  std::function<void(World&)> renderHook_;
  std::vector<std::pair<Phase, std::function<void()>>> phaseHooks_;
  std::vector<const void*> suspenders_;
  bool quit_ = false;
  bool framesDrawn_ = true;
  unsigned structureRevision_ = 0;
};

}  // namespace engine
