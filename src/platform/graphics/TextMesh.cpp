// TextMesh (see TextMesh.h): fields, anchors and text measurement. Depends on the engine core,
// the debug log and the renderer's CPU text rasterizer (fonts only, no GL).
#include "platform/graphics/TextMesh.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRaster.h"

namespace engine {

void TextMesh::reflect(Reflector& r) {
  field(r, "text", text);
  field(r, "height", height);
  field(r, "color", color);
  field(r, "bold", bold);
  field(r, "anchor", anchor);
  field(r, "backing", backing);
}

namespace {

// Code points in the longest line, and the number of lines.
glm::vec2 estimate(const std::string& s) {
  int longest = 0, current = 0, lines = 1;
  for (unsigned char c : s) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else if ((c & 0xC0) != 0x80) {
      longest = std::max(longest, ++current);
    }
  }
  return {0.6f * static_cast<float>(longest), static_cast<float>(lines)};
}

// Where the text's centre lies from the anchor point, in text extents (x, y in -0.5..0.5).
bool anchorShift(const std::string& a, glm::vec2& out) {
  static const std::map<std::string, glm::vec2, std::less<>> kAnchors = {
      {"center", {0.0f, 0.0f}},      {"left", {0.5f, 0.0f}},        {"right", {-0.5f, 0.0f}},
      {"top", {0.0f, -0.5f}},        {"bottom", {0.0f, 0.5f}},      {"top left", {0.5f, -0.5f}},
      {"top right", {-0.5f, -0.5f}}, {"bottom left", {0.5f, 0.5f}}, {"bottom right", {-0.5f, 0.5f}},
  };
  auto it = kAnchors.find(a);
  if (it == kAnchors.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

glm::vec2 measureText3D(const std::string& text, bool bold) {
  if (text.empty()) return {0.0f, 0.0f};
  // One rasterizer for the process, opened on first use; if the fonts cannot be opened the
  // estimate stands in from then on.
  static std::unique_ptr<render::TextRaster> raster;
  static bool failed = false;
  if (!raster && !failed) {
    auto r = std::make_unique<render::TextRaster>();
    std::string err;
    if (r->init(render::kDefaultFont, render::kDefaultBoldFont, &err)) {
      raster = std::move(r);
    } else {
      failed = true;
      warn("3D text is measured by estimate: " + err);
    }
  }
  if (!raster) return estimate(text);
  const int px = render::RendererOptions{}.text3DPixelSize;
  render::TextBitmap b = raster->rasterize(text, px, bold, 0, render::AlignH::Center);
  const float line = static_cast<float>(std::max(1, raster->lineHeight(px, bold)));
  if (b.empty()) return {0.0f, 0.0f};
  return {static_cast<float>(b.width) / line, static_cast<float>(b.height) / line};
}

glm::vec2 TextMesh::anchorOffset() {
  glm::vec2 shift;
  if (!anchorShift(anchor, shift)) {
    if (warnedAnchor_ != anchor) {
      warnedAnchor_ = anchor;
      warn("TextMesh on '" + gameObject().name() + "': unknown anchor '" + anchor + "'; using \"center\"");
    }
    return {0.0f, 0.0f};
  }
  if (shift == glm::vec2(0.0f)) return shift;
  if (!measured_ || measuredText_ != text || measuredBold_ != bold) {
    extent_ = measureText3D(text, bold);
    measuredText_ = text;
    measuredBold_ = bold;
    measured_ = true;
  }
  return shift * extent_ * height;
}

}  // namespace engine
