// PNG pictures for UI images (see Pictures.h), decoded with stb_image.
#include "platform/ui/Pictures.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/log/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine::ui {

namespace {

// Keyed by the name without its prefix. The map owns each picture, so a pointer handed out stays
// valid as other entries are added, until the map is cleared.
struct Library {
  std::optional<DataFiles> files;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> loaded;  // null: failed
};

Library& library() {
  static Library lib;
  return lib;
}

// Allowing no '.' or '/' keeps the path built in decode() inside pictures/. The empty check is
// needed because all_of is true for an empty range.
bool safeName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::unique_ptr<Picture> decode(std::string_view name) {
  if (!safeName(name)) {
    warn("picture '" + std::string(name) + "': a picture name holds only letters, digits, '_' and '-'");
    return nullptr;
  }
  if (!library().files) {
    warn("picture '" + std::string(name) + "': no scenes are loaded to read it from");
    return nullptr;
  }
  const DataFiles& files = *library().files;
  const std::string file = "pictures/" + std::string(name) + ".png";
  std::string err;
  const auto bytes = files.read(file, &err);
  if (!bytes) {
    warn("picture '" + std::string(name) + "': " + err);
    return nullptr;
  }
  if (bytes->size() > static_cast<size_t>(INT_MAX)) {
    warn("picture '" + std::string(name) + "': " + files.where(file) + " is too large");
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w, &h,
                                      &channels, 4);
  if (!px) {
    warn("picture '" + std::string(name) + "': cannot read " + files.where(file) + " (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  auto pic = std::make_unique<Picture>();
  pic->width = w;
  pic->height = h;
  pic->rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(px);
  return pic;
}

}  // namespace

bool isPictureName(std::string_view sprite) { return sprite.substr(0, kPicturePrefix.size()) == kPicturePrefix; }

void setPictureFiles(const DataFiles& files) {
  // Equal files keep the cache; different ones destroy every picture, so pointers from picture()
  // must not be kept across this call.
  if (library().files == files) return;
  library().files = files;
  library().loaded.clear();
}

const Picture* picture(std::string_view sprite) {
  if (!isPictureName(sprite)) return nullptr;
  const std::string_view name = sprite.substr(kPicturePrefix.size());
  auto& loaded = library().loaded;
  auto it = loaded.find(name);
  // A failure is stored as null too, so its warning appears once, not at every lookup, until the
  // files change.
  if (it == loaded.end()) it = loaded.emplace(std::string(name), decode(name)).first;
  return it->second.get();
}

void forgetPicture(std::string_view sprite) {
  if (!isPictureName(sprite)) return;
  auto& loaded = library().loaded;
  auto it = loaded.find(sprite.substr(kPicturePrefix.size()));
  if (it != loaded.end() && it->second) loaded.erase(it);
}

size_t picturesKept() {
  size_t n = 0;
  for (const auto& [name, pic] : library().loaded) n += pic ? 1 : 0;
  return n;
}

}  // namespace engine::ui
