// The 3D renderer over OpenGL ES 3.0. Each frame it is handed a FrameDesc (RenderTypes.h) and
// draws it into the framebuffer bound at that moment: the SDL window's (0) or an
// OffscreenContext's. It knows nothing of game objects. Depends on GLES 3, SDL2_ttf (through
// TextRaster), the camera maths and the debug log.
//
// Contract:
//  - A current GL ES 3 context is needed for init() and every later call, on the same thread;
//    destroy the Renderer (or call shutdown()) while that context is still current.
//  - render(frame, w, h) clears the whole w x h viewport to black, draws the 3D view into the
//    letterboxed logical 480 x 800 area (see letterbox()), then the UI on top. It sets every GL
//    state it relies on and leaves the caller's framebuffer bound.
//  - Meshes and textures are uploaded once and referred to by handle; 0 is never a valid handle.
//  - Text (UI and 3D) is rasterized once per distinct (text, size, boldness, wrap, alignment)
//    and kept as a texture while it is drawn; entries unused for `textCacheFrames` frames are
//    freed. Colour changes never re-rasterize (text is tinted when drawn).
//  - Shadows (RendererOptions::shadows, see docs/rendering.md for the measured choice): with Map, a depth map rendered from the directional
//    light over the casters (at most the camera's view up to `shadowDistance`), sampled with
//    bilinear PCF; opaque items with castShadows cast, every lit item receives. With Blob, a soft
//    ellipse under each caster on the plane y = FrameDesc::groundY, fading with height.
//    FrameDesc::extraShadows (shadow-only lights) add one fainter ellipse per caster and light,
//    shifted the way that light travels, with Map as well as Blob (not with None).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MipLevels.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/StillBatches.h"
#include "platform/render/TextRaster.h"

namespace engine::render {

// How opaque casters darken what is below them.
enum class ShadowMode {
  Auto,  // Blob on a software rasterizer (Mesa's llvmpipe/softpipe), Map on a GPU
  None,
  Blob,  // a soft dark ellipse on the ground plane (FrameDesc::groundY) under each caster
  Map,   // a depth map from the light, sampled with bilinear PCF by every lit item
};

struct RendererOptions {
  std::string fontPath = kDefaultFont;
  std::string boldFontPath = kDefaultBoldFont;
  ShadowMode shadows = ShadowMode::Auto;
  int shadowMapSize = 1024;       // texels per side
  int pcfTaps = 1;                // 1 or 4 bilinear comparisons per pixel
  float shadowDistance = 40.0f;   // metres in front of the camera that the map covers at most
  int textCacheFrames = 120;
  // Opaque meshes of up to 4096 vertices that have been drawn exactly so (mesh, model,
  // material) for the last 30 frames are merged per material into one draw, moved into world space on the CPU
  // once and kept while they stay. Off by default: draw counts then follow the items one to one.
  bool mergeStill = false;
  // The still opaque items (as for mergeStill, of any size) are drawn once into a layer of
  // their own and copied into the view each frame while they, the camera and the light stay;
  // only what moves is drawn over the copy. Needs a view that fills the whole viewport (no
  // letterbox bars) and is not used with shadow maps (a moving caster shades still receivers).
  // Off by default: every frame is then drawn whole.
  bool reuseStillLayer = false;
  int text3DPixelSize = 64;       // raster size of 3D text lines
};

// Counters of the last frame, and of the renderer's lifetime where noted.
struct RenderStats {
  int drawCalls = 0;
  int mergedItems = 0;            // opaque items drawn in still batches (mergeStill)
  int batchRebuilds = 0;          // still batches whose vertices were rebuilt this frame
  int layerItems = 0;             // opaque items that came from the still layer (reuseStillLayer)
  int layerRebuilds = 0;          // 1 when the still layer was drawn anew this frame
  int64_t triangles = 0;          // sent in this frame's draws, shadow map included
  int shadowCasters = 0;
  int culled = 0;                 // meshes outside the view, not drawn
  int textRasterizations = 0;     // lifetime total
  int cachedTexts = 0;
};

// Clears the bound framebuffer's w x h viewport as render() begins a frame: the letterboxed
// logical screen to `sky` and the bars black, or all of it black when there is no 3D view
// (`sky` empty). Needs a current GL context only, not an initialised Renderer: a window shows
// this while the renderer starts.
void clearView(const std::optional<glm::vec4>& sky, int viewportW, int viewportH);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Checks the current context, builds the programs, opens the fonts. False with the reason in
  // `error` (when not null): no current GL ES 3 context, a shader that does not build, a font
  // that cannot be loaded. May be called again after a failure or shutdown().
  bool init(std::string* error, const RendererOptions& options = {});
  // Frees every GL object and the fonts; the context must still be current.
  void shutdown();
  bool ready() const { return ready_; }
  // The options in force; `shadows` is never Auto here (init resolves it).
  const RendererOptions& options() const { return options_; }

  // 0 (with a warning on the diagnostics channel) if the mesh is invalid or not initialised.
  MeshHandle upload(const MeshData& mesh);
  void destroyMesh(MeshHandle mesh);
  // Replaces the vertices of an uploaded mesh in place (its bounds too), for meshes that move
  // every frame. False, changing nothing, when the handle is unknown, the mesh is invalid or its
  // vertex or index count differs from the uploaded one's (upload it anew then).
  bool updateMesh(MeshHandle handle, const MeshData& mesh);
  // `rgbaTopFirst` holds w x h RGBA8 pixels, first row = top of the image. Mipmapped, bilinear;
  // `repeat` wraps uvs outside 0..1, else clamps. 0 on a bad size or before init.
  TextureHandle uploadTexture(int width, int height, const uint8_t* rgbaTopFirst, bool repeat = true);
  void destroyTexture(TextureHandle texture);
  // Counts every change to the meshes and textures above: the same frame description drawn at
  // two revisions may look different (a mesh's vertices moved), at one revision it looks the same.
  uint64_t revision() const { return revision_; }

  // Draws one frame into the bound framebuffer's w x h viewport (see the contract above).
  void render(const FrameDesc& frame, int viewportW, int viewportH);
  // The bound framebuffer's w x h pixels as RGBA8, rows top-first.
  std::vector<uint8_t> readPixels(int width, int height) const;
  // Waits until the GPU has finished every command issued so far (glFinish).
  void finish() const;

  const RenderStats& stats() const { return stats_; }

 private:
  struct Mesh;
  struct Batch;
  struct StillLayer;
  struct Texture;
  struct LitProgram;
  struct FlatProgram;
  struct CachedText;
  struct FlatVertex;
  struct ShadowSetup;

  const LitProgram* litProgram(uint32_t features);
  const FlatProgram* flatProgram(int fillMode, bool textured, std::string* error);
  bool buildShadowTarget(std::string* error);
  ShadowSetup renderShadowMap(const FrameDesc& frame, uint32_t targetFbo);
  static constexpr uint32_t kNoLayer = 0xFFFFFFFFu;
  // `layerTarget`: the framebuffer the still layer is copied into, or kNoLayer to draw all.
  void drawScene(const FrameDesc& frame, const Letterbox& box, const ShadowSetup& shadow, uint32_t layerTarget);
  bool layerWanted() const;
  // Brings the still layer up to date with `still` and copies it into the view of `target`;
  // false when the copy is refused (the layer is then not used again).
  bool drawStillLayer(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still,
                      const glm::mat4& viewProj, const ShadowSetup& shadow, uint32_t target);
  void drawBlobShadows(const FrameDesc& frame, const glm::mat4& viewProj, bool mainLight);
  // Draws the items one by one, and the batches (may be empty), with the lit programs.
  void drawMeshes(const FrameDesc& frame, const std::vector<const DrawItem*>& items, const std::vector<const Batch*>& batches,
                  const glm::mat4& viewProj, const ShadowSetup& shadow);
  // Moves the still items among `opaque` into batches (one per material); the rest stay.
  std::vector<const Batch*> mergeStillItems(std::vector<const DrawItem*>& opaque);
  void deleteBatch(Batch& b);
  void drawTexts3D(const FrameDesc& frame, const glm::mat4& viewProj);
  void drawLines(const FrameDesc& frame, const glm::mat4& viewProj);
  void drawParticles(const FrameDesc& frame, const glm::mat4& viewProj);
  void drawUi(const std::vector<UiItem>& ui, const Letterbox& box);
  void drawFlat(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices, const glm::mat4& mvp,
                uint32_t glTexture, const glm::vec4& color, int fillMode, float fill);
  const CachedText* text(const std::string& s, int pixelSize, bool bold, int wrapWidth, AlignH align, bool mipmaps);
  void evictTexts();
  uint32_t glTextureOf(TextureHandle handle, uint32_t fallback) const;

  bool ready_ = false;
  uint64_t revision_ = 0;
  bool software_ = false;  // the context is a software rasterizer (cheaper texture filtering)
  // llvmpipe on x86-64 or arm64: mip levels made on the CPU with the driver's rounding (MipLevels.h).
  std::optional<LerpRounding> cpuMips_;
  RendererOptions options_;
  RenderStats stats_;
  uint64_t frame_ = 0;
  std::unique_ptr<TextRaster> raster_;

  std::unordered_map<MeshHandle, std::unique_ptr<Mesh>> meshes_;
  std::unordered_map<TextureHandle, std::unique_ptr<Texture>> textures_;
  uint32_t nextMesh_ = 1;
  uint32_t nextTexture_ = 1;
  std::set<uint32_t> warnedMeshes_;
  std::map<uint64_t, std::unique_ptr<Batch>> batches_;  // by material key
  StillItems still_;
  std::unique_ptr<StillLayer> layer_;

  std::map<uint32_t, std::unique_ptr<LitProgram>> lit_;
  std::set<uint32_t> failedLit_;
  std::map<int, std::unique_ptr<FlatProgram>> flat_;
  uint32_t depthProgram_ = 0;
  int depthMvpLoc_ = -1;

  uint32_t shadowFbo_ = 0;
  uint32_t shadowTex_ = 0;
  uint32_t whiteTex_ = 0;
  uint32_t particleTex_ = 0;
  uint32_t dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
  size_t dynVboCap_ = 64 * 1024, dynIboCap_ = 64 * 1024;  // bytes
  size_t dynVboUsed_ = 0, dynIboUsed_ = 0;

  std::unordered_map<std::string, std::unique_ptr<CachedText>> texts_;
};

}  // namespace engine::render
