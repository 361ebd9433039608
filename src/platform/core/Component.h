// The base of every behaviour attached to a game object.
//
// Lifecycle, as the World drives it (see docs/engine.md for the frame order):
//  - awake():     once, when the component is created on an active object (scene load, copy,
//                 addComponent), or when its object first becomes active in the hierarchy.
//  - onEnable():  after awake, and whenever the component becomes active and enabled again.
//  - start():     once, before the component's first update.
//  - fixedUpdate(): each fixed physics step, before the physics world steps.
//  - update():    once per frame, while active and enabled.
//  - onDisable(): when it stops being active and enabled (disabled, object hidden, destroyed).
//  - onDestroy(): at the end of the frame its destruction was asked for.
// Contact handlers run right after the physics step that found the contact; pointer handlers
// run in the input phase. Collision and trigger handlers are also called on disabled
// components of active objects. Every callback is a boundary: an exception (an empty reference
// used) is logged with the component and callback names and ends that callback only.
// Any callback may create, show, hide or destroy objects; destruction happens at the end of the
// frame, so `this` stays valid until the callback returns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
class Time;
class Input;
class PhysicsSystem;
class SceneManager;
class Random;
class PrefStore;

// Declares the type name of a component class (used by scene files and messages) and its
// factory. Place it first in the class body.
#define ENGINE_COMPONENT(Type)                                                                              \
 public:                                                                                                    \
  static constexpr std::string_view kTypeName = #Type;                                                      \
  std::string_view typeName() const override { return kTypeName; }                                          \
  std::shared_ptr<::engine::Component> createSameType() const override { return std::make_shared<Type>(); } \
                                                                                                            \
 private:

class Component : public std::enable_shared_from_this<Component> {
 public:
  static constexpr const char* kRefKind = "component";

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual std::string_view typeName() const = 0;
  virtual std::shared_ptr<Component> createSameType() const = 0;
  // Authored fields and named methods (see Reflect.h).
  virtual void reflect(Reflector&) {}

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The defaults do nothing. Running one tells the world that this type has none of its own,
  // so later steps and frames leave the component out of those calls (nothing else changes:
  // it is still started, enabled and found as before).
  virtual void fixedUpdate() { takesFixedUpdates_ = false; }
  virtual void update() { takesUpdates_ = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Contacts (the other collider; for collisions also the contact).
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  // Pointer on this object's collider: pressed, held (every frame after the press while down,
  // wherever the pointer is), released.
  virtual void onMouseDown() {}
  virtual void onMouseDrag() {}
  virtual void onMouseUp() {}

  // Whether this component exists only to be drawn: nothing but the picture reads it, or the
  // pose of its object (renderers, lights). In a run that draws nothing (World::framesDrawn),
  // work whose only effect is on objects made of such components may be left undone.
  virtual bool onlyDrawn() const { return false; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  Time& time() const;
  Input& input() const;
  PhysicsSystem& physics() const;
  SceneManager& scenes() const;
  Random& random() const;
  PrefStore& prefs() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // onEnable has run and onDisable has not run since: the component takes part in the scene.
  bool enabledInScene() const { return enabledCalled_; }
  bool alive() const;

  // A handle to this component, typed.
  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::shared_ptr<T>(shared_from_this(), static_cast<T*>(this)));
  }

  // Sibling components.
  template <class T>
  T* getComponent() const;

  // Timed routines owned by this component: started now (running to their first wait), ended
  // when stopped, when the object becomes inactive, or when the component is destroyed.
  // Starting one on an inactive object is refused with a warning (returns an empty handle).
  RoutineHandle startRoutine(Routine routine, std::string_view name = {});
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Calls the named method (see reflect) after `delaySeconds` of game time.
  void invoke(std::string_view method, float delaySeconds);
  void cancelInvoke(std::string_view method = {});
  bool isInvoking(std::string_view method = {}) const;

  // Calls the named method now; false (with a warning) when this component has no such method.
  bool callMethod(std::string_view method, const MethodArg& arg = {});
  bool hasMethod(std::string_view method) const;

  // An authored reference the step needs: the object it names, or nullptr when it is empty
  // (never set, or its object destroyed). An empty one is reported once per component and
  // field (see warnMissing); the caller skips the step.
  template <class T>
  T* need(const Ref<T>& ref, std::string_view field) {
    if (T* p = ref.get()) return p;
    warnMissing(field);
    return nullptr;
  }
  // Reports once per component and field that `field` is not set, in one form naming the
  // object, the component and the field:
  //   "Pause on 'Canvas': pause_anim is not set; the steps that use it are skipped"
  // For what a Ref cannot hold (a list entry, a sibling component, a scene-wide instance).
  void warnMissing(std::string_view field);

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable was called and not yet undone by onDisable
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool takesFixedUpdates_ = true;          // until the default fixedUpdate ran
  bool takesUpdates_ = true;               // until the default update ran
  std::vector<std::string> warnedFields_;  // fields warnMissing has reported
};

template <class C, class R, class... A>
void method(Reflector& r, std::string_view name, C* self, R (C::*fn)(A...)) {
  if (!r.wantsMethods()) return;
  constexpr bool isRoutine = std::is_same_v<R, Routine>;
  static_assert(isRoutine || std::is_void_v<R>, "methods called by name return void or Routine");
  static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
  MethodFn f = [self, fn](const MethodArg& arg) {
    auto run = [&](auto&&... args) {
      if constexpr (isRoutine) {
        self->startRoutine((self->*fn)(std::forward<decltype(args)>(args)...), "");
      } else {
        (self->*fn)(std::forward<decltype(args)>(args)...);
      }
    };
    if constexpr (sizeof...(A) == 0) {
      run();
    } else {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if constexpr (std::is_same_v<Arg, int>) {
        if (auto* i = std::get_if<int>(&arg)) run(*i);
        else if (auto* fl = std::get_if<float>(&arg)) run(static_cast<int>(*fl));
        else run(0);
      } else if constexpr (std::is_same_v<Arg, float>) {
        if (auto* fl = std::get_if<float>(&arg)) run(*fl);
        else if (auto* i = std::get_if<int>(&arg)) run(static_cast<float>(*i));
        else run(0.0f);
      } else if constexpr (std::is_same_v<Arg, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) run(*s);
        else run(std::string());
      } else {
        static_assert(sizeof(Arg) == 0, "unsupported method argument type");
      }
    }
  };
  r.method(name, std::move(f), isRoutine);
}

}  // namespace engine
