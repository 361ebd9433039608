// Component types by name (see ComponentRegistry.h).
#include "platform/scene/ComponentRegistry.h"

namespace engine {

std::shared_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine
