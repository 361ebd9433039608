// A game object: a name, a tag, an active state, a transform and a list of components.
//
// Objects are created, copied and destroyed through their World; they live until the end of
// the frame in which their destruction was asked for. Hold them through Ref<GameObject>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

namespace detail {

// dynamic_cast<T*>(c), worked out once for each type of component: for objects of one type the
// cast always fails, or always succeeds with the same pointer adjustment, so it is remembered
// by the object's type. The cast itself walks the class hierarchy comparing type names, and
// getComponent casts every component it passes, every frame.
template <class T>
T* componentCast(Component* c) {
  struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;  // from the component to its T, or kNotA
  };
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  thread_local std::vector<Known> known;
  const std::type_info* type = &typeid(*c);
  for (const Known& k : known) {
    if (k.type != type) continue;
    return k.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
  }
  T* t = dynamic_cast<T*>(c);
  known.push_back({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA});
  return t;
}

}  // namespace detail

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  static constexpr const char* kRefKind = "game object";

  GameObject(World& world, std::string name, uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its ancestors (templates kept as assets are never active).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object: components are enabled/disabled, routines of hidden ones end.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  uint64_t id() const { return id_; }
  bool alive() const { return !destroyed_; }
  bool destroyPending() const { return destroyPending_; }
  bool isAsset() const { return asset_; }
  bool keptAcrossLoads() const;

  Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
  Ref<Transform> transformRef() { return Ref<Transform>(std::shared_ptr<Transform>(shared_from_this(), &transform_)); }

  // Adds a component; it is awoken (and enabled) at once when the object is active.
  Component& addComponent(std::shared_ptr<Component> component);
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::shared_ptr<Component>(std::move(c)));
    return ref;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = detail::componentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !asset_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children()) {
      if (T* t = c->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !asset_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().template getComponent<T>()) return c;
    }
    return nullptr;
  }

  // Calls the named method on every component of this object that has one. With
  // `requireReceiver`, a message nobody answers is reported as a warning. Returns whether any
  // component answered.
  bool sendMessage(std::string_view method, const MethodArg& arg = {}, bool requireReceiver = true);

  // Re-evaluates the active state after a change of parent.
  void onHierarchyChanged();

 private:
  friend class World;
  friend class Transform;
  void refreshActive(bool parentActive);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool asset_ = false;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

namespace detail {

template <class T>
Ref<T> refFromObject(GameObject* object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return object->ref();
  } else if constexpr (std::is_same_v<T, Transform>) {
    return object->transformRef();
  } else {
    T* c = object->getComponent<T>();
    if (!c) return {};
    return c->template ref<T>();
  }
}

template <class T>
GameObject* objectOfRef(const Ref<T>& ref) {
  T* t = ref.get();
  if (!t) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return t;
  } else {
    return &t->gameObject();
  }
}

template <class T>
std::string_view refKind() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return "GameObject";
  } else if constexpr (std::is_same_v<T, Transform>) {
    return "Transform";
  } else if constexpr (std::is_same_v<T, Component>) {
    return "Component";
  } else {
    return T::kTypeName;
  }
}

}  // namespace detail

}  // namespace engine
