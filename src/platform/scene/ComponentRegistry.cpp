// Component types by name (see ComponentRegistry.h).
#include "platform/scene/ComponentRegistry.h"

#include <cstdlib>

#include <cxxabi.h>

#include "platform/log/Log.h"

namespace engine {

namespace {

// The type as C++ spells it ("game::Ball"), or a plain factory's description.
std::string describe(const std::optional<std::type_index>& type, const std::string& name) {
  // Plain factories carry no type, so the message can only quote their name.
  if (!type) return "a factory of '" + name + "'";
  int status = 0;
  char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  // The raw type name serves when demangling fails. The demangled buffer comes from malloc, hence
  // free below; free accepts null.
  std::string out = status == 0 && readable ? readable : type->name();
  std::free(readable);
  return out;
}

}  // namespace

bool ComponentRegistry::addEntry(std::string name, Factory f, std::optional<std::type_index> type) {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    factories_.emplace(std::move(name), Entry{std::move(f), type});
    return true;
  }
  // The type must be present to match: two plain factories both hold none, and without this test
  // they would count as the same type.
  if (type && it->second.type == type) return true;  // the same type again
  error(concat("component type name '", name, "' is already taken by ", describe(it->second.type, name), "; ",
               describe(type, name), " is not registered under it"));
  return false;
}

std::shared_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  // The factory runs on each call, so callers do not share a component.
  return it == factories_.end() ? nullptr : it->second.make();
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, entry] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine
