// Component types by name, for scene files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;

  template <class T>
  void add() {
    factories_[std::string(T::kTypeName)] = [] { return std::make_shared<T>(); };
  }
  void add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
  bool has(std::string_view name) const { return factories_.find(std::string(name)) != factories_.end(); }
  // A new component of the named type, or null for an unknown name.
  std::shared_ptr<Component> create(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

// Adds the engine's own components (camera, rigid body, colliders, and those of the
// renderer, UI, animators and audio when present).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
