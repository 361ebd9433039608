// Component types by name, for scene files.
//
// A name stands for one type: registering a second, different type under a name that is
// already taken is refused (the first stays) with an error naming both types, since a scene
// file could not say which of the two it means. Registering the same type again is harmless.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;

  // Registers T under its scene name (T::kTypeName); false when the name is taken by another type.
  template <class T>
  bool add() {
    return addEntry(
        std::string(T::kTypeName), [] { return std::make_shared<T>(); }, typeid(T));
  }
  // Registers a factory under `name` (a type of its own: a second factory of that name is refused).
  bool add(std::string name, Factory f) { return addEntry(std::move(name), std::move(f), std::nullopt); }
  bool has(std::string_view name) const { return factories_.find(std::string(name)) != factories_.end(); }
  // A new component of the named type, or null for an unknown name.
  std::shared_ptr<Component> create(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    Factory make;
    std::optional<std::type_index> type;  // none for a plain factory
  };
  bool addEntry(std::string name, Factory f, std::optional<std::type_index> type);

  std::map<std::string, Entry> factories_;
};

// Adds the engine's own components (camera, rigid body, colliders, and those of the
// renderer, UI, animators and audio when present).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
