// Game objects: active state, components, messages (see GameObject.h).
#include "platform/core/GameObject.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::keptAcrossLoads() const { return world_->isKeptAcrossLoads(*this); }

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  // A root counts as having an active parent.
  refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

// Recomputes the state and walks down only where it changed: hiding a parent whose child is
// already hidden by its own flag stops at that child, leaving its subtree unvisited.
void GameObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !asset_;
  if (now == activeInHierarchy_) return;
  // Set before the handlers run, so they read the new state.
  activeInHierarchy_ = now;
  world_->activeChanged(*this, now);
  // Copy: handlers may reparent children.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* c : kids) c->gameObject().refreshActive(now);
}

void GameObject::onHierarchyChanged() {
  Transform* p = transform_.parent();
  refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

Component& GameObject::addComponent(std::shared_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry come before componentAdded, because awake may run inside it and use
  // gameObject() or getComponent().
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_->componentAdded(*this, c);
  return c;
}

bool GameObject::sendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver) {
  bool answered = false;
  // Copy: a handler may add components.
  std::vector<std::shared_ptr<Component>> comps = components_;
  for (auto& c : comps) {
    // Tested at each turn, so a component marked destroyed by an earlier handler gets no call.
    if (c->destroyed_ || !c->hasMethod(method)) continue;
    // Set before the call, so a handler that throws still counts as an answer.
    answered = true;
    world_->guarded(*c, "message", [&] { c->callMethod(method, arg); });
  }
  if (!answered && requireReceiver) {
    warn("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'");
  }
  return answered;
}

}  // namespace engine
