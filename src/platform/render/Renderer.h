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
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/BlobShadows.h"
#include "platform/render/FlatDrawer.h"
#include "platform/render/FlatItems3D.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/InstanceStream.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/LitPass.h"
#include "platform/render/MergedBatches.h"
#include "platform/render/MeshStore.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/StillBatches.h"
#include "platform/render/StillLayer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRaster.h"
#include "platform/render/Textures.h"
#include "platform/render/UiPass.h"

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
  int shadowMapSize = 1024;      // texels per side
  int pcfTaps = 1;               // 1 or 4 bilinear comparisons per pixel
  float shadowDistance = 40.0f;  // metres in front of the camera that the map covers at most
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
  // A frame that differs from the one drawn before it only in where some meshes stand (a
  // menu's spinning models over its still UI) is redrawn only there, in a frame the renderer
  // keeps, which is then copied whole into the target; see FrameDamage.h for what counts. Only
  // for frames of at most kRedrawChangedItems draw items (a level draws whole, its stands from
  // the still layer), and not with shadow maps. Off by default.
  bool redrawChanged = false;
  int text3DPixelSize = 64;  // raster size of 3D text lines
  // Where linked programs are kept between runs (ProgramCache.h); "" compiles every program.
  std::string programCacheFolder;
  // Opaque items of one mesh and material (and, in the shadow map, casters of one mesh) go out
  // as one instanced draw with their matrices per instance: the same maths, the same picture,
  // a draw's set-up paid once. Off: each item its own draw.
  bool instancing = true;
};

// The most draw items a frame may have for RendererOptions::redrawChanged.
inline constexpr size_t kRedrawChangedItems = 128;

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
  // `previous`: the frame this renderer drew last, into the same framebuffer at the same size,
  // when the caller knows it; with redrawChanged only what differs from it is drawn again.
  void render(const FrameDesc& frame, int viewportW, int viewportH, const FrameDesc* previous = nullptr);
  // The bound framebuffer's w x h pixels as RGBA8, rows top-first.
  std::vector<uint8_t> readPixels(int width, int height) const;
  // Waits until the GPU has finished every command issued so far (glFinish).
  void finish() const;

  const RenderStats& stats() const { return stats_; }
  // The programs kept between runs (RendererOptions::programCacheFolder).
  const ProgramCache& programCache() const { return programCache_; }

 private:
  static constexpr uint32_t kNoLayer = 0xFFFFFFFFu;
  // `layerTarget`: the framebuffer the still layer is copied into, or kNoLayer to draw all.
  void drawScene(const FrameDesc& frame, const Letterbox& box, const ShadowSetup& shadow, uint32_t layerTarget);
  // The items of the frame with a known mesh in the view: opaque ones near to far, transparent
  // ones far to near (by their bounds' centre).
  void sortVisible(const FrameDesc& frame, const glm::mat4& viewProj, std::vector<const DrawItem*>& opaque,
                   std::vector<const DrawItem*>& transparent);
  // Moves the items among `opaque` that have stood still for kStillFrames frames out (when
  // still batches or the still layer are in use), in their order.
  std::vector<const DrawItem*> takeStill(std::vector<const DrawItem*>& opaque, bool layered);
  bool layerWanted() const;
  // The areas of the kept frame to redraw for `frame` after `previous`, or nullopt to draw all;
  // `blobs` gets the frame's blob quads.
  std::optional<std::vector<PixelRect>> areasToRedraw(const FrameDesc& frame, const FrameDesc* previous, const Letterbox& box,
                                                      int viewportW, int viewportH, std::vector<FlatVertex>& blobs);
  // Draws the frame in the given areas of the kept frame (bound): each cleared and drawn again.
  void redrawAreas(const FrameDesc& frame, const Letterbox& box, const std::vector<PixelRect>& areas);
  // Draws the whole frame into the bound framebuffer `target` of w x h.
  void drawWhole(const FrameDesc& frame, const Letterbox& box, int viewportW, int viewportH, uint32_t target);
  // Brings the still layer up to date with `still` and copies it into the view of `target`;
  // false when the copy is refused (the layer is then not used again).
  bool drawStillLayer(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still,
                      const glm::mat4& viewProj, const ShadowSetup& shadow, uint32_t target);
  // Draws the items one by one, and the batches (may be empty), with the lit programs.
  void drawMeshes(const FrameDesc& frame, const std::vector<const DrawItem*>& items,
                  const std::vector<const StillBatch*>& batches, const glm::mat4& viewProj, const ShadowSetup& shadow);
  // Moves the still items among `opaque` into batches (one per material); the rest stay.
  std::vector<const StillBatch*> mergeStillItems(std::vector<const DrawItem*>& opaque);

  bool ready_ = false;
  uint64_t revision_ = 0;
  RendererOptions options_;
  RenderStats stats_;
  std::set<uint32_t> warnedMeshes_;  // unknown mesh handles of draw items, warned about once
  StillItems still_;
  std::optional<PixelRect> clip_;      // the area being redrawn, while redrawAreas runs
  Letterbox clipBox_;                  // the screen it lies in
  std::vector<FlatVertex> keptBlobs_;  // the blob quads of the frame in kept_
  uint64_t drawnRevision_ = 0;         // revision_ when the last frame was drawn

  // The rooms, each with the GL objects it owns (see their headers). What they share is
  // handed to them here; each frees its GL objects in shutdown().
  MeshStore meshes_;
  ProgramCache programCache_;
  TextureStore textures_;
  FlatDrawer flat_{stats_, programCache_};
  TextCache texts_{stats_};
  InstanceStream instances_;
  LitPass lit_{meshes_, textures_, instances_, stats_, programCache_};
  ShadowMap shadowMap_{meshes_, instances_, stats_, programCache_};
  BlobShadows blobs_{meshes_, flat_};
  MergedBatches batches_{meshes_, textures_, stats_};
  StillLayer layer_{meshes_};
  KeptFrame kept_;
  FlatItems3D flatItems_{flat_, texts_};
  UiPass ui_{flat_, texts_, textures_};
};

}  // namespace engine::render
