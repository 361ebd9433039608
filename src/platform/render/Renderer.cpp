// The 3D renderer over GL ES 3.0 (see Renderer.h): it sets up its rooms and composes a frame
// from them: the shadow map, the clear or the still layer, the culled and sorted meshes of the
// lit pass (still ones merged), blob shadows, transparent meshes, the world's flat items, the
// UI. Depends on GLES 3, the GL context, the rooms, the camera maths and the debug log.
//
// The projection of CameraMath mirrors z (our view space looks along +z), so triangles that
// wind counter-clockwise about their outward normal appear clockwise on screen: the front
// faces are GL_CW here.
#include "platform/render/Renderer.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/log/Log.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/DrawItems.h"
#include "platform/render/FlatDrawer.h"
#include "platform/render/FlatItems3D.h"
#include "platform/render/GlContext.h"
#include "platform/render/LitPass.h"
#include "platform/render/MergedBatches.h"
#include "platform/render/MeshStore.h"
#include "platform/render/Shaders.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/StillLayer.h"
#include "platform/render/TextCache.h"
#include "platform/render/Textures.h"
#include "platform/render/UiPass.h"

namespace engine::render {

namespace {

// Frames an item must have stood still before it is merged or drawn into the still layer: a
// ball at rest that the 50 Hz physics nudges now and then, or an animation that holds a pose
// for a few frames, would otherwise go in and out every few frames, each time a rebuild.
constexpr uint32_t kStillFrames = 30;

// The depth test and face winding of opaque draws, without blending.
void opaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}

}  // namespace

void clearView(const std::optional<glm::vec4>& sky, int viewportW, int viewportH) {
  if (viewportW <= 0 || viewportH <= 0) return;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, viewportW, viewportH);
  // One full clear (a fast path); the bars, if any, are cleared black on their own.
  if (sky) glClearColor(sky->r, sky->g, sky->b, 1.0f);
  else glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const Letterbox box = letterbox(viewportW, viewportH);
  if (sky && (box.width < viewportW || box.height < viewportH)) {
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const int bars[4][4] = {{0, 0, box.x, viewportH},
                            {box.x + box.width, 0, viewportW - box.x - box.width, viewportH},
                            {box.x, 0, box.width, box.y},
                            {box.x, box.y + box.height, box.width, viewportH - box.y - box.height}};
    for (const auto& b : bars) {
      if (b[2] <= 0 || b[3] <= 0) continue;
      glScissor(b[0], b[1], b[2], b[3]);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
}

Renderer::Renderer() = default;

Renderer::~Renderer() { shutdown(); }

bool Renderer::init(std::string* error, const RendererOptions& options) {
  if (ready_) shutdown();
  std::string err;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    shutdown();
    return false;
  };
  GlInfo info;
  if (!checkCurrentContext(&err, &info)) return fail("renderer: " + err);
  options_ = options;
  const bool software = info.renderer.find("llvmpipe") != std::string::npos ||
                        info.renderer.find("softpipe") != std::string::npos ||
                        info.renderer.find("SwiftShader") != std::string::npos;
  // Sampling a shadow map costs a software rasterizer about as much as the rest of a pixel's
  // work (docs/rendering.md has the figures); blobs cost only the pixels they cover.
  if (options_.shadows == ShadowMode::Auto) options_.shadows = software ? ShadowMode::Blob : ShadowMode::Map;
  // llvmpipe compiles its mipmap blit with LLVM on first use; its levels are made on the CPU.
  textures_.configure(software, info.renderer.find("llvmpipe") != std::string::npos);
  options_.shadowMapSize = std::clamp(options_.shadowMapSize, 64, 4096);
  options_.pcfTaps = options_.pcfTaps >= 4 ? 4 : 1;
  options_.textCacheFrames = std::max(options_.textCacheFrames, 1);
  options_.text3DPixelSize = std::clamp(options_.text3DPixelSize, 8, 256);
  meshes_.allowBatching(options_.mergeStill);
  programCache_.open(options_.programCacheFolder);

  if (!texts_.init(options_.fontPath, options_.boldFontPath, options_.textCacheFrames, textures_.mips(), &err))
    return fail("renderer: " + err);

  // Programs: the flat ones, the plain lit one and, with a shadow map, the depth one and the
  // shadowed lit one now, so that a shader fault shows at start-up; the other variants are
  // built on first use. What the shadow mode never draws with is not built (each program costs
  // the software renderer's start a millisecond or two).
  const bool map = options_.shadows == ShadowMode::Map;
  if (!flat_.buildPrograms(&err)) return fail("renderer: " + err);
  if (map && !shadowMap_.init(options_.shadowMapSize, options_.shadowDistance, &err)) return fail("renderer: " + err);
  lit_.setPcfTaps(options_.pcfTaps);
  lit_.setInstancing(options_.instancing);
  shadowMap_.setInstancing(options_.instancing);
  std::vector<uint32_t> upFront = {0u};
  if (map) upFront.push_back(kLitShadows);
  for (uint32_t f : upFront) {
    if (!lit_.build(f))
      return fail("renderer: lit program variant " + std::to_string(f) + " does not build (see the diagnostics)");
  }

  flat_.createResources(textures_);
  instances_.create();

  GLenum glErr = glGetError();
  if (glErr != GL_NO_ERROR) return fail("renderer: GL error 0x" + std::to_string(glErr) + " while setting up");
  ready_ = true;
  return true;
}

void Renderer::shutdown() {
  meshes_.clear();
  textures_.clear();
  flat_.shutdown();
  instances_.shutdown();
  texts_.shutdown();
  lit_.shutdown();
  programCache_.close();
  shadowMap_.shutdown();
  batches_.clear();
  layer_.shutdown();
  kept_.shutdown();
  keptBlobs_.clear();
  clip_.reset();
  still_ = {};
  warnedMeshes_.clear();
  ready_ = false;
}

bool Renderer::updateMesh(MeshHandle handle, const MeshData& mesh) {
  ++revision_;
  return ready_ && meshes_.update(handle, mesh);
}

MeshHandle Renderer::upload(const MeshData& mesh) {
  ++revision_;
  if (!ready_) {
    engine::warn("renderer: upload before init");
    return 0;
  }
  std::string fault = mesh.validate();
  if (!fault.empty()) {
    engine::warn("renderer: mesh refused: " + fault);
    return 0;
  }
  return meshes_.add(mesh);
}

void Renderer::destroyMesh(MeshHandle mesh) {
  ++revision_;
  meshes_.destroy(mesh);
}

TextureHandle Renderer::uploadTexture(int width, int height, const uint8_t* rgbaTopFirst, bool repeat) {
  ++revision_;
  if (!ready_ || width <= 0 || height <= 0 || width > 8192 || height > 8192 || !rgbaTopFirst) {
    engine::warn("renderer: texture refused (" + std::to_string(width) + "x" + std::to_string(height) +
                 (ready_ ? ")" : ", before init)"));
    return 0;
  }
  return textures_.add(width, height, rgbaTopFirst, repeat);
}

void Renderer::destroyTexture(TextureHandle texture) {
  ++revision_;
  textures_.destroy(texture);
}

void Renderer::render(const FrameDesc& frame, int viewportW, int viewportH, const FrameDesc* previous) {
  if (!ready_ || viewportW <= 0 || viewportH <= 0) return;
  texts_.beginFrame();
  still_.next();
  const int rasterized = stats_.textRasterizations;
  stats_ = {};
  stats_.textRasterizations = rasterized;

  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  flat_.beginFrame();
  instances_.beginFrame();
  const Letterbox box = letterbox(viewportW, viewportH);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  for (const DrawItem& d : frame.draws) {
    if (!meshes_.find(d.mesh) && warnedMeshes_.insert(d.mesh).second)
      engine::warn("renderer: draw item with unknown mesh handle " + std::to_string(d.mesh) + " skipped");
  }
  std::vector<FlatVertex> blobs;
  const std::optional<std::vector<PixelRect>> areas = areasToRedraw(frame, previous, box, viewportW, viewportH, blobs);
  const auto fbo = static_cast<uint32_t>(target);
  if (!areas) {
    // Drawn whole into the target, and the kept frame no longer holds it.
    kept_.setHeld(false);
    drawWhole(frame, box, viewportW, viewportH, fbo);
  } else if (kept_.holds(viewportW, viewportH, drawnRevision_) && kept_.bind(viewportW, viewportH, fbo)) {
    redrawAreas(frame, box, *areas);
    kept_.copyInto(fbo);
  } else if (kept_.bind(viewportW, viewportH, fbo)) {
    // The first frame of a still picture: drawn whole into the kept frame, then copied.
    GLint keptFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &keptFbo);
    drawWhole(frame, box, viewportW, viewportH, static_cast<uint32_t>(keptFbo));
    kept_.copyInto(fbo);
    kept_.setHeld(true, revision_);
  } else {
    drawWhole(frame, box, viewportW, viewportH, fbo);
  }
  keptBlobs_ = std::move(blobs);
  drawnRevision_ = revision_;

  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, viewportW, viewportH);
  texts_.evict();
  stats_.cachedTexts = texts_.size();
}

std::optional<std::vector<PixelRect>> Renderer::areasToRedraw(const FrameDesc& frame, const FrameDesc* previous,
                                                              const Letterbox& box, int viewportW, int viewportH,
                                                              std::vector<FlatVertex>& blobs) {
  if (!previous || !options_.redrawChanged || options_.shadows == ShadowMode::Map || kept_.failed() ||
      frame.draws.size() > kRedrawChangedItems || revision_ != drawnRevision_)
    return std::nullopt;
  std::vector<uint32_t> indices;
  if (frame.drawScene && options_.shadows == ShadowMode::Blob) blobs_.quads(frame, true, blobs, indices);
  if (!kept_.holds(viewportW, viewportH, revision_)) {
    // The blobs of the frame before were not kept: they are made again to compare.
    std::vector<FlatVertex> before;
    if (previous->drawScene && options_.shadows == ShadowMode::Blob) blobs_.quads(*previous, true, before, indices);
    return changedAreas(*previous, frame, box, meshes_, before, blobs);
  }
  return changedAreas(*previous, frame, box, meshes_, keptBlobs_, blobs);
}

void Renderer::drawWhole(const FrameDesc& frame, const Letterbox& box, int viewportW, int viewportH, uint32_t target) {
  // The shadow map first: the software renderer keeps the target's tiles in flight only while
  // no other framebuffer is drawn to.
  const ShadowSetup shadow = frame.drawScene ? shadowMap_.render(frame, target) : ShadowSetup{};

  // A still layer copied over the whole view (never with bars) replaces the clear.
  const bool layered = frame.drawScene && layerWanted() && box.width == viewportW && box.height == viewportH;
  if (!layered) clearView(frame.drawScene ? std::optional<glm::vec4>(frame.sky) : std::nullopt, viewportW, viewportH);
  glViewport(0, 0, viewportW, viewportH);

  if (frame.drawScene) drawScene(frame, box, shadow, layered ? target : kNoLayer);
  ui_.draw(frame.ui, box);
  stats_.wholeUi = frame.ui.empty() ? 0 : 1;
  stats_.redrawnPixels = static_cast<int64_t>(viewportW) * viewportH;
}

void Renderer::redrawAreas(const FrameDesc& frame, const Letterbox& box, const std::vector<PixelRect>& areas) {
  clipBox_ = box;
  for (const PixelRect& area : areas) {
    clip_ = area;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (frame.drawScene) glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1.0f);
    else glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frame.drawScene) drawScene(frame, box, ShadowSetup{}, kNoLayer);
    ui_.draw(frame.ui, box, &area);
    stats_.redrawnPixels += static_cast<int64_t>(area.width) * area.height;
  }
  clip_.reset();
  stats_.redrawnAreas = static_cast<int>(areas.size());
}

void Renderer::drawScene(const FrameDesc& frame, const Letterbox& box, const ShadowSetup& shadow, uint32_t layerTarget) {
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  const PixelRect area =
      clip_ ? intersect(*clip_, {box.x, box.y, box.width, box.height}) : PixelRect{box.x, box.y, box.width, box.height};
  glScissor(area.x, area.y, area.width, area.height);

  const glm::mat4 viewProj = viewProjection(frame.camera);
  std::vector<const DrawItem*> opaque, transparent;
  sortVisible(frame, viewProj, opaque, transparent);
  std::vector<const DrawItem*> still = takeStill(opaque, layerTarget != kNoLayer);
  // With nothing still (a scene's first half second, a scene without 3D items) the layer would
  // hold the sky alone: the view is cleared instead, the layer kept as it is. The copy into a
  // window's framebuffer, whose format differs from the layer's, is a blit that llvmpipe
  // compiles with LLVM on first use: that wait no longer comes before a scene's first frame.
  if (layerTarget != kNoLayer && (still.empty() || !drawStillLayer(frame, box, still, viewProj, shadow, layerTarget))) {
    // Nothing still, or the copy was refused: the view is cleared and drawn whole this once.
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    layerTarget = kNoLayer;
  }
  opaqueState();
  glDepthMask(GL_TRUE);
  if (layerTarget == kNoLayer) {
    // An area being redrawn draws its still items one by one: merged batches are for whole frames.
    const std::vector<const StillBatch*> batches = clip_ ? std::vector<const StillBatch*>{} : mergeStillItems(still);
    drawMeshes(frame, still, batches, viewProj, shadow);
  }
  drawMeshes(frame, opaque, {}, viewProj, shadow);

  blendAlpha();
  glDepthMask(GL_FALSE);
  // Blob mode: every light's blobs; a shadow map covers the main light, blobs the others.
  if (options_.shadows == ShadowMode::Blob || (options_.shadows == ShadowMode::Map && !frame.extraShadows.empty()))
    blobs_.draw(frame, viewProj, options_.shadows == ShadowMode::Blob);
  drawMeshes(frame, transparent, {}, viewProj, shadow);
  flatItems_.draw(frame, viewProj, options_.text3DPixelSize);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void Renderer::sortVisible(const FrameDesc& frame, const glm::mat4& viewProj, std::vector<const DrawItem*>& opaque,
                           std::vector<const DrawItem*>& transparent) {
  const CameraParams& cam = frame.camera;
  const glm::vec3 fwd = cameraForward(cam);
  // Items whose bounding sphere lies wholly outside the view are not sent: the software
  // renderer would still shade and clip every vertex of them.
  const glm::mat4 rows = glm::transpose(viewProj);
  glm::vec4 planes[6];
  for (int i = 0; i < 3; ++i) {
    planes[2 * i] = rows[3] + rows[i];
    planes[2 * i + 1] = rows[3] - rows[i];
  }
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  auto visible = [&](const DrawItem& d) {
    const GpuMesh& m = meshes_.at(d.mesh);
    const glm::vec3 c = glm::vec3(d.model * glm::vec4(m.centre, 1.0f));
    const float scale = maxAxisScale(d.model);
    const float r = m.radius * scale;
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    if (clip_) {
      // An area being redrawn: what lies wholly outside it is not sent.
      const std::optional<PixelRect> on = sphereOnScreen(viewProj, clipBox_, c, r);
      if (on && intersect(*on, *clip_).empty()) return false;
    }
    return true;
  };
  for (const DrawItem& d : frame.draws) {
    if (!meshes_.find(d.mesh)) continue;
    if (!visible(d)) {
      ++stats_.culled;
      continue;
    }
    (isTransparent(d) ? transparent : opaque).push_back(&d);
  }
  auto depthOf = [&](const DrawItem* d) {
    glm::vec3 c = glm::vec3(d->model * glm::vec4(meshes_.at(d->mesh).centre, 1.0f));
    return glm::dot(c - cam.position, fwd);
  };
  std::stable_sort(transparent.begin(), transparent.end(),
                   [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) > depthOf(b); });
  // Opaque items near to far, so that the depth test rejects the hidden pixels of what comes
  // later before they are shaded.
  std::stable_sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) < depthOf(b); });
}

std::vector<const DrawItem*> Renderer::takeStill(std::vector<const DrawItem*>& opaque, bool layered) {
  // The still ones (drawn so for the last kStillFrames frames) may be merged or come from the layer.
  std::vector<const DrawItem*> still;
  if (options_.mergeStill || layered) {
    size_t kept = 0;
    for (const DrawItem* d : opaque) {
      if (still_.seen(*d, meshes_.at(d->mesh).version) >= kStillFrames) still.push_back(d);
      else opaque[kept++] = d;
    }
    opaque.resize(kept);
  }
  return still;
}

bool Renderer::layerWanted() const { return options_.reuseStillLayer && options_.shadows != ShadowMode::Map && !layer_.failed(); }

bool Renderer::drawStillLayer(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still,
                              const glm::mat4& viewProj, const ShadowSetup& shadow, uint32_t target) {
  if (!layer_.shows(frame, box, still)) {
    if (!layer_.begin(frame, box, target)) return false;
    opaqueState();
    std::vector<const DrawItem*> items = still;
    const std::vector<const StillBatch*> batches = mergeStillItems(items);
    drawMeshes(frame, items, batches, viewProj, shadow);
    layer_.remember(frame, still);
    stats_.layerRebuilds = 1;
  }
  if (!layer_.copyInto(box, target)) return false;
  stats_.layerItems = static_cast<int>(still.size());
  return true;
}

std::vector<const StillBatch*> Renderer::mergeStillItems(std::vector<const DrawItem*>& items) {
  if (!options_.mergeStill) return {};
  return batches_.merge(items);
}

void Renderer::drawMeshes(const FrameDesc& frame, const std::vector<const DrawItem*>& items,
                          const std::vector<const StillBatch*>& batches, const glm::mat4& viewProj, const ShadowSetup& shadow) {
  lit_.draw(frame, items, batches, viewProj, shadow, shadowMap_.texture());
}

std::vector<uint8_t> Renderer::readPixels(int width, int height) const { return readFramebuffer(width, height); }

void Renderer::finish() const { glFinish(); }

}  // namespace engine::render
