// PNG pictures for UI images (see Pictures.h), decoded with stb_image.
#include "platform/ui/Pictures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/log/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine::ui {

namespace {

struct Library {
  std::filesystem::path folder;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> loaded;  // null: failed
};

Library& library() {
  static Library lib;
  return lib;
}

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
  const std::filesystem::path file = library().folder / (std::string(name) + ".png");
  int w = 0, h = 0, channels = 0;
  stbi_uc* px = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!px) {
    warn("picture '" + std::string(name) + "': cannot read " + file.string() + " (" + stbi_failure_reason() + ")");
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

void setPictureFolder(const std::filesystem::path& folder) {
  if (library().folder == folder) return;
  library().folder = folder;
  library().loaded.clear();
}

const Picture* picture(std::string_view sprite) {
  if (!isPictureName(sprite)) return nullptr;
  const std::string_view name = sprite.substr(kPicturePrefix.size());
  auto& loaded = library().loaded;
  auto it = loaded.find(name);
  if (it == loaded.end()) it = loaded.emplace(std::string(name), decode(name)).first;
  return it->second.get();
}

}  // namespace engine::ui
