// Draw items grouped by what they share (see InstanceGroups.h).
#include "platform/render/InstanceGroups.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace engine::render {

namespace {

struct Key {
  MeshHandle mesh = 0;
  Material material;  // default for SameLook::Mesh
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = k.mesh;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (int i = 0; i < 4; ++i) {
      const float c = k.material.color[i] + 0.0f;  // -0 as +0: they compare equal
      uint32_t bits = 0;
      std::memcpy(&bits, &c, sizeof bits);
      mix(bits);
    }
    mix(k.material.texture);
    mix((k.material.unlit ? 1u : 0u) | (k.material.vertexColors ? 2u : 0u) | (k.material.doubleSided ? 4u : 0u));
    return h;
  }
};

}  // namespace

std::vector<std::vector<const DrawItem*>> groupByLook(const std::vector<const DrawItem*>& items, SameLook same) {
  std::vector<std::vector<const DrawItem*>> groups;
  std::unordered_map<Key, size_t, KeyHash> index;
  index.reserve(items.size());
  for (const DrawItem* d : items) {
    Key key{d->mesh, same == SameLook::MeshAndMaterial ? d->material : Material{}};
    auto [it, added] = index.try_emplace(key, groups.size());
    if (added) groups.emplace_back();
    groups[it->second].push_back(d);
  }
  return groups;
}

}  // namespace engine::render
