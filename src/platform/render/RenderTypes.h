// The renderer's plain data: meshes on the CPU, materials, and the frame description that the
// engine hands to `Renderer::render` once per frame. Depends on GLM and the camera maths only;
// nothing here touches GL, so game-side code may build these freely.
//
// Units and conventions (the whole engine, see platform/camera/CameraMath.h):
//  - world space in metres, +X right, +Y up, +Z forward; a camera looks along its local +Z;
//  - colours are linear RGBA in 0..1 (alpha 1 = opaque);
//  - the logical screen is 480 x 800 pixels, origin bottom-left; UI rectangles are
//    (x, y, width, height) in those pixels with (x, y) the bottom-left corner;
//  - texture coordinates have (0, 0) at the bottom-left of an image, (1, 1) at its top-right.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/camera/CameraMath.h"

namespace engine::render {

// The largest scale along a model matrix's axes: a bounding sphere of radius r in the model's
// space has at most this times r in the world.
float maxAxisScale(const glm::mat4& model);

// One copy of a figure mesh (MeshData::figures): where it stands and the numbers that pose it,
// worked out on the CPU, which the vertex stage only picks from and adds (Figures.h says how).
// Plain floats, as the GPU reads them: 32 a copy.
struct Figure {
  glm::vec3 feet{0.0f};                                   // the copy's origin in the mesh's space
  float lift = 0.0f;                                      // added to every vertex's y
  float x[4] = {0.0f, 0.0f, 0.0f, 0.0f};                  // the x of the vertices whose x slot is 1..4
  float shift[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};  // added to x, by the vertex's shift slot
  float y[2] = {0.0f, 0.0f};                              // the y of the vertices whose y slot is 1..2 (before the lift)
  glm::vec4 colors[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};  // by colour slot
};

// A triangle mesh on the CPU. `positions`, `normals` and `uvs` have one entry per vertex;
// `colors` is either empty (white) or one entry per vertex. Every three `indices` form a
// triangle that winds counter-clockwise about its outward normal (right-hand rule:
// cross(b - a, c - a) points out of the surface).
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;
  // When not empty, the mesh is a figure drawn once per entry, posed in the vertex stage:
  // `positions` are offsets from each copy's feet and `colors` hold each vertex's slots
  // (Figures.h). Such a mesh casts no shadow in the depth map; it joins still batches by the
  // vertices of all its copies.
  std::vector<Figure> figures;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Empty string when the arrays agree in size and every index is in range; else the fault.
  std::string validate() const;
};

// GPU objects live in the Renderer; the game refers to them by handle. 0 means "none".
using MeshHandle = uint32_t;
using TextureHandle = uint32_t;

struct Material {
  glm::vec4 color{1.0f};      // multiplies texture and vertex colours; alpha < 1 = transparent
  TextureHandle texture = 0;  // 0 = no texture
  bool unlit = false;         // colour as is, no light, no shadow
  bool vertexColors = false;  // multiply by the mesh's vertex colours
  bool doubleSided = false;   // draw back faces too (lit with the flipped normal)

  bool operator==(const Material&) const = default;
};

struct DrawItem {
  MeshHandle mesh = 0;
  glm::mat4 model{1.0f};  // local -> world
  Material material;
  bool castShadows = true;  // only opaque items cast

  bool operator==(const DrawItem&) const = default;
};

// A camera-facing ribbon through world points. With `fade`, alpha rises linearly from 0 at the
// first point (a trail's oldest end) to `color.a` at the last point.
struct LineItem {
  std::vector<glm::vec3> points;
  float width = 0.05f;  // metres
  glm::vec4 color{1.0f};
  bool fade = false;

  bool operator==(const LineItem&) const = default;
};

// A camera-facing round soft sprite.
struct ParticleItem {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // diameter in metres
  glm::vec4 color{1.0f};
  bool additive = true;  // additive glow, else alpha blended

  bool operator==(const ParticleItem&) const = default;
};

// Text in the world: drawn on the local XY plane of `model` (reading along +X, up along +Y),
// centred on the local origin, seen from either side. `height` is the line height in metres.
struct TextItem3D {
  std::string text;  // UTF-8; '\n' starts a new line
  glm::mat4 model{1.0f};
  float height = 0.5f;
  glm::vec4 color{1.0f};
  bool bold = false;
  glm::vec4 backing{0.0f};  // a plate of this colour behind the text; alpha 0 for none

  bool operator==(const TextItem3D&) const = default;
};

// How a UI rectangle is partly filled when `fill` < 1 (like a progress bar).
enum class FillMethod {
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the top, around the centre
};

struct UiRect {
  glm::vec4 rect{0.0f};  // x, y, width, height in logical pixels
  glm::vec4 color{1.0f};
  TextureHandle texture = 0;  // stretched over the rectangle
  float fill = 1.0f;          // 0..1
  FillMethod fillMethod = FillMethod::Horizontal;

  bool operator==(const UiRect&) const = default;
};

enum class AlignH { Left, Center, Right };
enum class AlignV { Top, Middle, Bottom };

struct UiText {
  std::string text;      // UTF-8; '\n' starts a new line
  glm::vec4 rect{0.0f};  // the box the text is aligned in, logical pixels
  float size = 24.0f;    // font size in logical pixels
  glm::vec4 color{1.0f};
  AlignH alignH = AlignH::Left;
  AlignV alignV = AlignV::Top;
  bool bold = false;
  bool wrap = false;    // break lines at the rectangle's width
  bool shadow = false;  // a dark copy first, down and right by 6 % of the size
  bool translate = true;  // false: `text` is shown as it is, in the language it was written in
  // How much of `size` is the player's larger text (1: none). A text that must shrink to fit
  // may shrink below the size it was authored at, never below kMinFitScale of that size.
  float grown = 1.0f;

  bool operator==(const UiText&) const = default;
};

using UiItem = std::variant<UiRect, UiText>;

// A light that only casts a soft shadow (a floodlight): a blob under each caster, shifted the
// way this light travels, `strength` times as dark as the main light's.
struct ExtraShadow {
  glm::vec3 dir{0.0f, -1.0f, 0.0f};  // the way the light travels (need not be unit)
  float strength = 1.0f;             // 0..1

  bool operator==(const ExtraShadow&) const = default;
};

// Everything one frame draws. Passes, in order: shadow map, opaque meshes, transparent meshes
// (back to front), 3D texts, line ribbons, alpha particles (back to front), additive particles,
// then the UI items in the order given, on top of everything.
struct FrameDesc {
  CameraParams camera;
  glm::vec4 sky{0.45f, 0.65f, 0.9f, 1.0f};  // clear colour of the 3D view
  glm::vec3 lightDir{0.3f, -1.0f, 0.4f};    // the way the light travels (need not be unit)
  glm::vec3 lightColor{1.0f};
  float lightIntensity = 1.0f;
  glm::vec3 ambient{0.35f};
  float groundY = 0.0f;                   // height of the ground (for blob shadows)
  std::vector<ExtraShadow> extraShadows;  // blob shadows of further lights (any shadow mode)
  std::vector<DrawItem> draws;
  std::vector<LineItem> lines;
  std::vector<ParticleItem> particles;
  std::vector<TextItem3D> texts;
  std::vector<UiItem> ui;
  bool drawScene = true;  // false: only bars and UI (menus)

  bool operator==(const FrameDesc&) const = default;
};

// Where the logical 480 x 800 screen lands inside a viewport of any size: the largest 3:5
// rectangle that fits, centred, in whole pixels; the rest is black bars. Pixel coordinates
// have their origin at the viewport's bottom-left.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;
  float scale = 1.0f;  // viewport pixels per logical pixel
};
Letterbox letterbox(int viewportW, int viewportH);
// Logical screen point -> viewport pixel, and back (both origin bottom-left).
glm::vec2 logicalToViewport(const Letterbox& box, glm::vec2 logical);
glm::vec2 viewportToLogical(const Letterbox& box, glm::vec2 viewportPixel);

}  // namespace engine::render
