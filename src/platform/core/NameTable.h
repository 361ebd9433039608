// A table of entries by name: how the engine finds the content a game registers (meshes,
// textures, sprites, sound clips), each kind in a process-wide table of its own.
// Adding under a name that is there already replaces the entry. Single-threaded, like the
// rest of the engine: fill the tables at start-up, before the first World is made.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class NameTable {
 public:
  void add(std::string name, Entry entry) { entries_[std::move(name)] = std::move(entry); }
  // The entry of that name, or null.
  const Entry* find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }
  Entry* find(std::string_view name) {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Every name, in alphabetical order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
