// The 3D renderer over GL ES 3.0 (see Renderer.h). Depends on GLES 3, the GL context, the
// shader sources, the text rasterizer (SDL2_ttf), the camera maths and the debug log.
//
// The projection of CameraMath mirrors z (our view space looks along +z), so triangles that
// wind counter-clockwise about their outward normal appear clockwise on screen: the front
// faces are GL_CW here.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/MipLevels.h"
#include "platform/render/Shaders.h"

namespace engine::render {

struct Renderer::Mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  glm::vec3 centre{0.0f};   // of the local bounding box
  glm::vec3 halfSize{0.0f};
  float radius = 0.0f;      // bounding sphere around `centre`
  size_t vertexCount = 0;
  uint64_t version = 0;     // counts updateMesh calls
  // A copy on the CPU for still batches (small meshes only, with RendererOptions::mergeStill).
  std::vector<PackedVertex> cpuVertices;
  std::vector<uint32_t> cpuIndices;
};

// Still opaque items of one material, moved into world space and drawn at once.
struct Renderer::Batch {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::vector<DrawItem> items;        // what the buffers hold, in order
  std::vector<uint64_t> versions;     // of the items' meshes
  bool used = false;                  // in the current frame
};

// The still opaque items of the 3D view drawn once into a framebuffer of their own (colour and
// depth), copied into the target each frame while the camera, the light and those items stay
// as they were; what moves is drawn over it with the copied depth.
struct Renderer::StillLayer {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool valid = false;
  bool failed = false;                // the copy is refused by this target: not used again
  // What the layer shows.
  CameraParams camera;
  glm::vec4 sky{0.0f};
  glm::vec3 lightDir{0.0f}, lightColor{0.0f}, ambient{0.0f};
  float lightIntensity = 0.0f;
  std::vector<DrawItem> items;
  std::vector<uint64_t> versions;
};

struct Renderer::Texture {
  GLuint id = 0;
  int width = 0, height = 0;
};

struct Renderer::LitProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1, lightViewProj = -1, normalOffset = -1;
  GLint color = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1, shadowMap = -1, shadowTexel = -1;
  GLint cameraPos = -1;
};

struct Renderer::FlatProgram {
  GLuint id = 0;
  GLint mvp = -1, color = -1, fill = -1;
};

struct Renderer::CachedText {
  GLuint tex = 0;
  int width = 0, height = 0;   // pixels
  int lineHeight = 0;          // pixels of one line at the raster size
  uint64_t lastUsed = 0;
};

struct Renderer::FlatVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

struct Renderer::ShadowSetup {
  bool active = false;
  glm::mat4 lightViewProj{1.0f};
  float normalOffset = 0.0f;
  float texel = 0.0f;
};

namespace {

using MeshVertex = PackedVertex;

// Meshes up to this many vertices join still batches; bigger ones are drawn alone (moving
// their vertices on the CPU would cost more than the draw saves).
constexpr size_t kMaxBatchedVertices = 4096;

// Frames an item must have stood still before it is merged or drawn into the still layer: a
// ball at rest that the 50 Hz physics nudges now and then, or an animation that holds a pose
// for a few frames, would otherwise go in and out every few frames, each time a rebuild.
constexpr uint32_t kStillFrames = 30;

// Points the lit programs' attributes at a buffer of MeshVertex (the bound VAO and buffer).
void meshAttributes() {
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
}

// How a texture's mip levels are made.
enum class Mips {
  None,
  Driver,  // glGenerateMipmap
  Cpu,     // mipLevels(), the same bytes as llvmpipe's, without its blit shaders (MipLevels.h)
};

Mips mipsOf(bool cpu) { return cpu ? Mips::Cpu : Mips::Driver; }

// `minFilter` applies with mipmaps (GL_LINEAR without them).
GLuint makeTexture(int w, int h, const uint8_t* rgbaTopFirst, bool repeat, Mips mips,
                   GLint minFilter = GL_LINEAR_MIPMAP_LINEAR) {
  const size_t row = static_cast<size_t>(w) * 4;
  // GL's first row is the bottom of the image (uv v = 0).
  std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(bottomFirst.data() + static_cast<size_t>(y) * row, rgbaTopFirst + static_cast<size_t>(h - 1 - y) * row, row);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips != Mips::None ? minFilter : GL_LINEAR);
  std::optional<std::vector<MipLevel>> levels;
  if (mips == Mips::Cpu) levels = mipLevels(w, h, bottomFirst.data());
  if (levels) {
    GLint level = 0;
    for (const MipLevel& l : *levels)
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
  } else if (mips != Mips::None) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  return id;
}

void setBlendAlpha() {
  glEnable(GL_BLEND);
  // The target's alpha stays opaque: screenshots and windows show no holes.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void setBlendAdditive() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// Casters with a footprint wider than this (half its larger side, metres) cast no blob.
constexpr float kMaxBlobHalfSize = 4.0f;

bool isTransparent(const DrawItem& d) { return d.material.color.a < 0.999f; }

glm::vec3 cameraForward(const CameraParams& cam) { return glm::normalize(cam.rotation * glm::vec3(0, 0, 1)); }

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
  if (options_.shadows == ShadowMode::Auto) {
    // Sampling a shadow map costs a software rasterizer about as much as the rest of a pixel's
    // work (docs/rendering.md has the figures); blobs cost only the pixels they cover.
    const bool software = info.renderer.find("llvmpipe") != std::string::npos ||
                          info.renderer.find("softpipe") != std::string::npos ||
                          info.renderer.find("SwiftShader") != std::string::npos;
    options_.shadows = software ? ShadowMode::Blob : ShadowMode::Map;
  }
  software_ = info.renderer.find("llvmpipe") != std::string::npos || info.renderer.find("softpipe") != std::string::npos ||
              info.renderer.find("SwiftShader") != std::string::npos;
  // llvmpipe compiles its mipmap blit with LLVM on first use; its levels are made on the CPU.
  cpuMips_ = info.renderer.find("llvmpipe") != std::string::npos;
  options_.shadowMapSize = std::clamp(options_.shadowMapSize, 64, 4096);
  options_.pcfTaps = options_.pcfTaps >= 4 ? 4 : 1;
  options_.textCacheFrames = std::max(options_.textCacheFrames, 1);
  options_.text3DPixelSize = std::clamp(options_.text3DPixelSize, 8, 256);

  raster_ = std::make_unique<TextRaster>();
  if (!raster_->init(options_.fontPath, options_.boldFontPath, &err)) return fail("renderer: " + err);

  // Programs: the flat ones, the plain lit one and, with a shadow map, the depth one and the
  // shadowed lit one now, so that a shader fault shows at start-up; the other variants are
  // built on first use. What the shadow mode never draws with is not built (each program costs
  // the software renderer's start a millisecond or two).
  const bool map = options_.shadows == ShadowMode::Map;
  if (!flatProgram(0, true, &err) || !flatProgram(0, false, &err)) return fail("renderer: " + err);
  if (map) {
    depthProgram_ = buildProgram("shadow depth", depthVertexSource(), depthFragmentSource(), &err);
    if (!depthProgram_) return fail("renderer: " + err);
    depthMvpLoc_ = glGetUniformLocation(depthProgram_, "uLightMvp");
  }
  ready_ = true;  // litProgram() needs it
  std::vector<uint32_t> upFront = {0u};
  if (map) upFront.push_back(kLitShadows);
  for (uint32_t f : upFront) {
    if (!litProgram(f)) {
      ready_ = false;
      return fail("renderer: lit program variant " + std::to_string(f) + " does not build (see the diagnostics)");
    }
  }
  if (options_.shadows == ShadowMode::Map && !buildShadowTarget(&err)) return fail("renderer: " + err);

  const uint8_t white[4] = {255, 255, 255, 255};
  whiteTex_ = makeTexture(1, 1, white, true, Mips::None);
  // Particle sprite: a soft round disc.
  const int n = 32;
  std::vector<uint8_t> disc(static_cast<size_t>(n * n * 4), 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      disc[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(255.0f * std::sqrt(a)));
    }
  }
  // A soft disc has no detail that would show where one mip level gives way to the next.
  particleTex_ = makeTexture(n, n, disc.data(), false, mipsOf(cpuMips_), software_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);

  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &dynIbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, pos)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);

  GLenum glErr = glGetError();
  if (glErr != GL_NO_ERROR) return fail("renderer: GL error 0x" + std::to_string(glErr) + " while setting up");
  return true;
}

void Renderer::shutdown() {
  const bool haveGl = ready_ || !flat_.empty() || depthProgram_ || !lit_.empty();
  if (haveGl) {
    for (auto& [h, m] : meshes_) {
      glDeleteVertexArrays(1, &m->vao);
      glDeleteBuffers(1, &m->vbo);
      glDeleteBuffers(1, &m->ibo);
    }
    for (auto& [k, b] : batches_) deleteBatch(*b);
    if (layer_) {
      if (layer_->fbo) glDeleteFramebuffers(1, &layer_->fbo);
      if (layer_->color) glDeleteRenderbuffers(1, &layer_->color);
      if (layer_->depth) glDeleteRenderbuffers(1, &layer_->depth);
    }
    for (auto& [h, t] : textures_) glDeleteTextures(1, &t->id);
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t->tex);
    for (auto& [k, p] : lit_) glDeleteProgram(p->id);
    for (auto& [k, p] : flat_) glDeleteProgram(p->id);
    if (depthProgram_) glDeleteProgram(depthProgram_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (whiteTex_) glDeleteTextures(1, &whiteTex_);
    if (particleTex_) glDeleteTextures(1, &particleTex_);
    if (dynVao_) glDeleteVertexArrays(1, &dynVao_);
    if (dynVbo_) glDeleteBuffers(1, &dynVbo_);
    if (dynIbo_) glDeleteBuffers(1, &dynIbo_);
  }
  meshes_.clear();
  batches_.clear();
  layer_.reset();
  still_ = {};
  textures_.clear();
  texts_.clear();
  lit_.clear();
  failedLit_.clear();
  warnedMeshes_.clear();
  flat_.clear();
  raster_.reset();
  depthProgram_ = shadowFbo_ = shadowTex_ = whiteTex_ = particleTex_ = dynVao_ = dynVbo_ = dynIbo_ = 0;
  dynVboCap_ = dynIboCap_ = 64 * 1024;
  dynVboUsed_ = dynIboUsed_ = 0;
  ready_ = false;
}

const Renderer::LitProgram* Renderer::litProgram(uint32_t features) {
  auto it = lit_.find(features);
  if (it != lit_.end()) return it->second.get();
  if (failedLit_.count(features)) return nullptr;
  std::string err;
  const std::string name = "lit " + std::to_string(features);
  GLuint id = buildProgram(name, litVertexSource(features), litFragmentSource(features, options_.pcfTaps), &err);
  if (!id) {
    engine::error("renderer: " + err);
    failedLit_.insert(features);
    return nullptr;
  }
  auto p = std::make_unique<LitProgram>();
  p->id = id;
  p->model = glGetUniformLocation(id, "uModel");
  p->viewProj = glGetUniformLocation(id, "uViewProj");
  p->normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p->lightViewProj = glGetUniformLocation(id, "uLightViewProj");
  p->normalOffset = glGetUniformLocation(id, "uNormalOffset");
  p->color = glGetUniformLocation(id, "uColor");
  p->texture = glGetUniformLocation(id, "uTexture");
  p->toLight = glGetUniformLocation(id, "uToLight");
  p->lightColor = glGetUniformLocation(id, "uLightColor");
  p->ambient = glGetUniformLocation(id, "uAmbient");
  p->shadowMap = glGetUniformLocation(id, "uShadowMap");
  p->shadowTexel = glGetUniformLocation(id, "uShadowTexel");
  p->cameraPos = glGetUniformLocation(id, "uCameraPos");
  glUseProgram(id);
  if (p->texture >= 0) glUniform1i(p->texture, 0);
  if (p->shadowMap >= 0) glUniform1i(p->shadowMap, 1);
  const LitProgram* out = p.get();
  lit_[features] = std::move(p);
  return out;
}

const Renderer::FlatProgram* Renderer::flatProgram(int fillMode, bool textured, std::string* error) {
  const int key = fillMode * 2 + (textured ? 1 : 0);
  auto it = flat_.find(key);
  if (it != flat_.end()) return it->second.get();
  std::string err;
  GLuint id = buildProgram("flat " + std::to_string(key), flatVertexSource(), flatFragmentSource(fillMode, textured), &err);
  if (!id) {
    if (error) *error = err;
    else engine::error("renderer: " + err);
    return nullptr;
  }
  auto p = std::make_unique<FlatProgram>();
  p->id = id;
  p->mvp = glGetUniformLocation(id, "uMvp");
  p->color = glGetUniformLocation(id, "uColor");
  p->fill = glGetUniformLocation(id, "uFill");
  glUseProgram(id);
  const GLint tex = glGetUniformLocation(id, "uTexture");
  if (tex >= 0) glUniform1i(tex, 0);
  const FlatProgram* out = p.get();
  flat_[key] = std::move(p);
  return out;
}

bool Renderer::buildShadowTarget(std::string* error) {
  const int s = options_.shadowMapSize;
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

namespace {

// The mesh's vertices as the GPU takes them; sets the bounds of `m` (its vertex count too).
std::vector<MeshVertex> packVertices(const MeshData& mesh, auto& m) {
  std::vector<MeshVertex> v(mesh.positions.size());
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < v.size(); ++i) {
    v[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]};
    lo = glm::min(lo, mesh.positions[i]);
    hi = glm::max(hi, mesh.positions[i]);
  }
  m.centre = (lo + hi) * 0.5f;
  m.halfSize = (hi - lo) * 0.5f;
  m.radius = 0.0f;
  for (const glm::vec3& p : mesh.positions) m.radius = std::max(m.radius, glm::distance(p, m.centre));
  m.vertexCount = v.size();
  return v;
}

}  // namespace

bool Renderer::updateMesh(MeshHandle handle, const MeshData& mesh) {
  ++revision_;
  auto it = meshes_.find(handle);
  if (!ready_ || it == meshes_.end()) return false;
  Mesh& m = *it->second;
  if (mesh.positions.size() != m.vertexCount || static_cast<GLsizei>(mesh.indices.size()) != m.indexCount ||
      !mesh.validate().empty()) {
    return false;
  }
  const std::vector<MeshVertex> v = packVertices(mesh, m);
  ++m.version;
  if (!m.cpuVertices.empty()) m.cpuVertices = v;
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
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
  auto m = std::make_unique<Mesh>();
  const std::vector<MeshVertex> v = packVertices(mesh, *m);
  m->indexCount = static_cast<GLsizei>(mesh.indices.size());
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vbo);
  glGenBuffers(1, &m->ibo);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  meshAttributes();
  glBindVertexArray(0);
  if (options_.mergeStill && v.size() <= kMaxBatchedVertices) {
    m->cpuVertices = v;
    m->cpuIndices = mesh.indices;
  }
  const MeshHandle h = nextMesh_++;
  meshes_[h] = std::move(m);
  return h;
}

void Renderer::destroyMesh(MeshHandle mesh) {
  ++revision_;
  auto it = meshes_.find(mesh);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second->vao);
  glDeleteBuffers(1, &it->second->vbo);
  glDeleteBuffers(1, &it->second->ibo);
  meshes_.erase(it);
}

TextureHandle Renderer::uploadTexture(int width, int height, const uint8_t* rgbaTopFirst, bool repeat) {
  ++revision_;
  if (!ready_ || width <= 0 || height <= 0 || width > 8192 || height > 8192 || !rgbaTopFirst) {
    engine::warn("renderer: texture refused (" + std::to_string(width) + "x" + std::to_string(height) +
                 (ready_ ? ")" : ", before init)"));
    return 0;
  }
  auto t = std::make_unique<Texture>();
  // A software renderer samples one mip level bilinearly instead of blending two: that halves
  // the texel fetches of the stands and the net (about 0.5 ms of the demo frame on one core),
  // and on the crowd's fine grain and the net's regular mesh the step between levels does not
  // show in the game's views.
  t->id = makeTexture(width, height, rgbaTopFirst, repeat, mipsOf(cpuMips_), software_ ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  t->width = width;
  t->height = height;
  const TextureHandle h = nextTexture_++;
  textures_[h] = std::move(t);
  return h;
}

void Renderer::destroyTexture(TextureHandle texture) {
  ++revision_;
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second->id);
  textures_.erase(it);
}

uint32_t Renderer::glTextureOf(TextureHandle handle, uint32_t fallback) const {
  auto it = textures_.find(handle);
  return it == textures_.end() ? fallback : it->second->id;
}

void Renderer::render(const FrameDesc& frame, int viewportW, int viewportH) {
  if (!ready_ || viewportW <= 0 || viewportH <= 0) return;
  ++frame_;
  still_.next();
  const int rasterized = stats_.textRasterizations;
  stats_ = {};
  stats_.textRasterizations = rasterized;

  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  // Fresh stream buffers for the frame; the last frame's stay with the draws that read them.
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVboCap_), nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynIboCap_), nullptr, GL_STREAM_DRAW);
  glBindVertexArray(0);
  dynVboUsed_ = dynIboUsed_ = 0;
  const Letterbox box = letterbox(viewportW, viewportH);

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  for (const DrawItem& d : frame.draws) {
    if (!meshes_.count(d.mesh) && warnedMeshes_.insert(d.mesh).second)
      engine::warn("renderer: draw item with unknown mesh handle " + std::to_string(d.mesh) + " skipped");
  }
  // The shadow map first: the software renderer keeps the target's tiles in flight only while
  // no other framebuffer is drawn to.
  const ShadowSetup shadow = frame.drawScene ? renderShadowMap(frame, static_cast<uint32_t>(target)) : ShadowSetup{};

  // A still layer copied over the whole view (never with bars) replaces the clear.
  const bool layered = frame.drawScene && layerWanted() && box.width == viewportW && box.height == viewportH;
  if (!layered) clearView(frame.drawScene ? std::optional<glm::vec4>(frame.sky) : std::nullopt, viewportW, viewportH);
  glViewport(0, 0, viewportW, viewportH);

  if (frame.drawScene) drawScene(frame, box, shadow, layered ? static_cast<uint32_t>(target) : kNoLayer);
  drawUi(frame.ui, box);

  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glViewport(0, 0, viewportW, viewportH);
  evictTexts();
  stats_.cachedTexts = static_cast<int>(texts_.size());
}

Renderer::ShadowSetup Renderer::renderShadowMap(const FrameDesc& frame, uint32_t targetFbo) {
  ShadowSetup s;
  if (options_.shadows != ShadowMode::Map || !shadowFbo_) return s;
  std::vector<const DrawItem*> casters;
  for (const DrawItem& d : frame.draws)
    if (d.castShadows && !d.material.unlit && !isTransparent(d) && meshes_.count(d.mesh)) casters.push_back(&d);
  if (casters.empty()) return s;

  const CameraParams& cam = frame.camera;
  glm::vec3 L = glm::length(frame.lightDir) > 1e-6f ? glm::normalize(frame.lightDir) : glm::vec3(0, -1, 0);
  // The map covers the casters' bounding sphere, or the camera's view from the near plane to
  // the shadow distance if that is smaller: texels are spent where shadows can fall.
  const float farD = std::max(std::min(options_.shadowDistance, cam.farPlane), cam.nearPlane + 0.1f);
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {cam.nearPlane, farD})
    for (float sx : {0.0f, cam.screen.x})
      for (float sy : {0.0f, cam.screen.y}) corners[k++] = screenToWorld(cam, {sx, sy, d});
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const DrawItem* d : casters) {
    const Mesh& m = *meshes_.at(d->mesh);
    const glm::vec3 c = glm::vec3(d->model * glm::vec4(m.centre, 1.0f));
    const float scale = maxAxisScale(d->model);
    lo = glm::min(lo, c - glm::vec3(m.radius * scale));
    hi = glm::max(hi, c + glm::vec3(m.radius * scale));
  }
  const float castersRadius = glm::length(hi - lo) * 0.5f;
  if (castersRadius < radius) {
    centre = (lo + hi) * 0.5f;
    radius = castersRadius;
  }
  // A margin keeps the map's border free of casters (pixels beyond the map read the border);
  // whole quarter metres keep the size steady while things move.
  radius = std::ceil((radius * 1.1f + 0.5f) * 4.0f) / 4.0f;
  const float back = 60.0f;  // room for receivers and casters behind the sphere, along the light
  const glm::vec3 up = std::fabs(L.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(centre - L * (radius + back), centre, up);
  glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f * back);
  // Snap the map to whole texels so that shadows do not crawl as the camera moves.
  const float size = static_cast<float>(options_.shadowMapSize);
  glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
  glm::vec2 texelPos = glm::vec2(origin) * (size * 0.5f);
  glm::vec2 snap = (glm::round(texelPos) - texelPos) * (2.0f / size);
  lightProj[3][0] += snap.x;
  lightProj[3][1] += snap.y;

  s.active = true;
  s.lightViewProj = lightProj * lightView;
  s.texel = 1.0f / size;
  s.normalOffset = 2.0f * radius / size * 2.5f + 0.01f;  // metres along the normal, against acne

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depthProgram_);
  for (const DrawItem* d : casters) {
    const Mesh& m = *meshes_.at(d->mesh);
    glm::mat4 mvp = s.lightViewProj * d->model;
    glUniformMatrix4fv(depthMvpLoc_, 1, GL_FALSE, glm::value_ptr(mvp));
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += m.indexCount / 3;
  }
  stats_.shadowCasters = static_cast<int>(casters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  return s;
}

void Renderer::drawScene(const FrameDesc& frame, const Letterbox& box, const ShadowSetup& shadow, uint32_t layerTarget) {
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);

  const CameraParams& cam = frame.camera;
  const glm::mat4 viewProj = viewProjection(cam);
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
    const Mesh& m = *meshes_.at(d.mesh);
    const glm::vec3 c = glm::vec3(d.model * glm::vec4(m.centre, 1.0f));
    const float scale = maxAxisScale(d.model);
    const float r = m.radius * scale;
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  };
  std::vector<const DrawItem*> opaque, transparent;
  for (const DrawItem& d : frame.draws) {
    if (!meshes_.count(d.mesh)) continue;
    if (!visible(d)) {
      ++stats_.culled;
      continue;
    }
    (isTransparent(d) ? transparent : opaque).push_back(&d);
  }
  auto depthOf = [&](const DrawItem* d) {
    glm::vec3 c = glm::vec3(d->model * glm::vec4(meshes_.at(d->mesh)->centre, 1.0f));
    return glm::dot(c - cam.position, fwd);
  };
  std::stable_sort(transparent.begin(), transparent.end(),
                   [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) > depthOf(b); });
  // Opaque items near to far, so that the depth test rejects the hidden pixels of what comes
  // later before they are shaded.
  std::stable_sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) < depthOf(b); });

  // The still ones (drawn so for the last kStillFrames frames) may be merged or come from the layer.
  std::vector<const DrawItem*> still;
  if (options_.mergeStill || layerTarget != kNoLayer) {
    size_t kept = 0;
    for (const DrawItem* d : opaque) {
      if (still_.seen(*d, meshes_.at(d->mesh)->version) >= kStillFrames) still.push_back(d);
      else opaque[kept++] = d;
    }
    opaque.resize(kept);
  }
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
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (layerTarget == kNoLayer) {
    const std::vector<const Batch*> batches = mergeStillItems(still);
    drawMeshes(frame, still, batches, viewProj, shadow);
  }
  drawMeshes(frame, opaque, {}, viewProj, shadow);

  setBlendAlpha();
  glDepthMask(GL_FALSE);
  // Blob mode: every light's blobs; a shadow map covers the main light, blobs the others.
  if (options_.shadows == ShadowMode::Blob || (options_.shadows == ShadowMode::Map && !frame.extraShadows.empty()))
    drawBlobShadows(frame, viewProj, options_.shadows == ShadowMode::Blob);
  drawMeshes(frame, transparent, {}, viewProj, shadow);
  drawTexts3D(frame, viewProj);
  drawLines(frame, viewProj);
  drawParticles(frame, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

bool Renderer::layerWanted() const {
  return options_.reuseStillLayer && options_.shadows != ShadowMode::Map && !(layer_ && layer_->failed);
}

bool Renderer::drawStillLayer(const FrameDesc& frame, const Letterbox& box, const std::vector<const DrawItem*>& still,
                              const glm::mat4& viewProj, const ShadowSetup& shadow, uint32_t target) {
  if (!layer_) layer_ = std::make_unique<StillLayer>();
  StillLayer& L = *layer_;
  bool same = L.valid && L.width == box.width && L.height == box.height && L.camera == frame.camera && L.sky == frame.sky &&
              L.lightDir == frame.lightDir && L.lightColor == frame.lightColor && L.lightIntensity == frame.lightIntensity &&
              L.ambient == frame.ambient && L.items.size() == still.size();
  for (size_t i = 0; same && i < still.size(); ++i)
    same = L.items[i] == *still[i] && L.versions[i] == meshes_.at(still[i]->mesh)->version;
  if (!same) {
    if (L.width != box.width || L.height != box.height || !L.fbo) {
      if (!L.fbo) {
        glGenFramebuffers(1, &L.fbo);
        glGenRenderbuffers(1, &L.color);
        glGenRenderbuffers(1, &L.depth);
      }
      glBindRenderbuffer(GL_RENDERBUFFER, L.color);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, box.width, box.height);
      glBindRenderbuffer(GL_RENDERBUFFER, L.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, box.width, box.height);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, L.fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, L.color);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, L.depth);
      L.width = box.width;
      L.height = box.height;
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        engine::warn("renderer: the still layer's framebuffer is incomplete; frames are drawn whole");
        L.failed = true;
        return false;
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, L.fbo);
    glViewport(0, 0, L.width, L.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.sky.r, frame.sky.g, frame.sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    std::vector<const DrawItem*> items = still;
    const std::vector<const Batch*> batches = mergeStillItems(items);
    drawMeshes(frame, items, batches, viewProj, shadow);
    L.items.clear();
    L.versions.clear();
    for (const DrawItem* d : still) {
      L.items.push_back(*d);
      L.versions.push_back(meshes_.at(d->mesh)->version);
    }
    L.camera = frame.camera;
    L.sky = frame.sky;
    L.lightDir = frame.lightDir;
    L.lightColor = frame.lightColor;
    L.lightIntensity = frame.lightIntensity;
    L.ambient = frame.ambient;
    L.valid = true;
    stats_.layerRebuilds = 1;
  }
  // Same size and formats: the software renderer copies the memory as it is.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, L.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, L.width, L.height, box.x, box.y, box.x + L.width, box.y + L.height,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  const GLenum err = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  if (err != GL_NO_ERROR) {
    engine::warn("renderer: this target refuses the still layer's copy (GL error " + std::to_string(err) +
                 "); frames are drawn whole");
    L.failed = true;
    L.valid = false;
    return false;
  }
  stats_.layerItems = static_cast<int>(still.size());
  return true;
}

void Renderer::drawBlobShadows(const FrameDesc& frame, const glm::mat4& viewProj, bool mainLight) {
  // The lights that cast blobs: the main light (in blob mode), then the shadow-only ones.
  std::vector<ExtraShadow> lights;
  if (mainLight) lights.push_back({frame.lightDir, 1.0f});
  lights.insert(lights.end(), frame.extraShadows.begin(), frame.extraShadows.end());
  for (ExtraShadow& l : lights) l.dir = glm::length(l.dir) > 1e-6f ? glm::normalize(l.dir) : glm::vec3(0, -1, 0);
  if (lights.empty()) return;
  std::vector<FlatVertex> v;
  std::vector<uint32_t> idx;
  const float y = frame.groundY + 0.01f;
  auto addBlob = [&](glm::vec2 from, glm::vec2 to, float alpha) {
    const glm::vec4 col(0.0f, 0.0f, 0.0f, alpha);
    const uint32_t b = static_cast<uint32_t>(v.size());
    v.push_back({{from.x, y, from.y}, {0, 0}, col});
    v.push_back({{to.x, y, from.y}, {1, 0}, col});
    v.push_back({{to.x, y, to.y}, {1, 1}, col});
    v.push_back({{from.x, y, to.y}, {0, 1}, col});
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  struct Cluster {
    glm::vec2 lo, hi;  // the footprints together, on the ground
    float alpha;
    float height;      // the parts' heights above the ground, summed
    int parts;
  };
  std::vector<std::vector<Cluster>> clusters(lights.size());
  for (const DrawItem& d : frame.draws) {
    if (!d.castShadows || d.material.unlit || isTransparent(d) || !meshes_.count(d.mesh)) continue;
    const Mesh& m = *meshes_.at(d.mesh);
    // World bounding box of the mesh's local box.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner = m.centre + m.halfSize * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
      const glm::vec3 w = glm::vec3(d.model * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    const float above = lo.y - frame.groundY;
    if (hi.y <= frame.groundY) continue;
    const glm::vec2 half = glm::vec2(hi.x - lo.x, hi.z - lo.z) * 0.5f;
    const float size = std::max(half.x, half.y);
    // A blob is the shadow of a prop or a player; a stand or a wall as one soft ellipse
    // tens of metres long would only smudge the ground.
    if (size > kMaxBlobHalfSize) continue;
    const float fade = 0.6f * std::clamp(1.0f - std::max(above, 0.0f) / (4.0f * size + 1.0f), 0.15f, 1.0f);
    const glm::vec2 r = half * 1.35f + glm::vec2(0.05f);
    for (size_t li = 0; li < lights.size(); ++li) {
      // The caster's footprint where the light carries its centre onto the ground, fading as
      // it rises (a light that grazes the ground casts no blob).
      const glm::vec3& L = lights[li].dir;
      if (L.y > -0.1f) continue;
      const glm::vec2 shift = glm::vec2(L.x, L.z) / -L.y * ((lo.y + hi.y) * 0.5f - frame.groundY);
      const glm::vec2 c = glm::vec2(lo.x + hi.x, lo.z + hi.z) * 0.5f + shift;
      const float alpha = fade * std::clamp(lights[li].strength, 0.0f, 1.0f);
      if (mainLight && li == 0) {
        addBlob(c - r, c + r, alpha);
        continue;
      }
      // A shadow-only light's blobs of casters whose footprints overlap become one, the size of
      // their footprints together, carried by the light from their mean height: the parts of a
      // player make one faint shadow per floodlight, not one per part.
      auto& mine = clusters[li];
      const glm::vec2 foot = glm::vec2(lo.x + hi.x, lo.z + hi.z) * 0.5f;
      const float height = (lo.y + hi.y) * 0.5f - frame.groundY;
      auto hit = std::find_if(mine.begin(), mine.end(), [&](const Cluster& k) {
        return foot.x - r.x < k.hi.x && foot.x + r.x > k.lo.x && foot.y - r.y < k.hi.y && foot.y + r.y > k.lo.y;
      });
      if (hit == mine.end()) {
        mine.push_back({foot - r, foot + r, alpha, height, 1});
      } else {
        hit->lo = glm::min(hit->lo, foot - r);
        hit->hi = glm::max(hit->hi, foot + r);
        hit->alpha = std::max(hit->alpha, alpha);
        hit->height += height;
        ++hit->parts;
      }
    }
  }
  for (size_t li = 0; li < clusters.size(); ++li) {
    const glm::vec3& L = lights[li].dir;
    for (const Cluster& k : clusters[li]) {
      const glm::vec2 shift = glm::vec2(L.x, L.z) / -L.y * (k.height / static_cast<float>(k.parts));
      addBlob(k.lo + shift, k.hi + shift, k.alpha);
    }
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthFunc(GL_LEQUAL);
  drawFlat(v, idx, viewProj, particleTex_, glm::vec4(1.0f), 0, 1.0f);
  glDepthFunc(GL_LESS);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

namespace {

// The lit program variant a material needs.
uint32_t litFeatures(const Material& mat, bool textured, bool shadows) {
  uint32_t features = 0;
  if (textured) features |= kLitTexture;
  if (mat.vertexColors) features |= kLitVertexColors;
  if (mat.unlit) features |= kLitUnlit;
  else {
    if (shadows) features |= kLitShadows;
    if (mat.doubleSided) features |= kLitDoubleSided;
  }
  return features;
}

}  // namespace

std::vector<const Renderer::Batch*> Renderer::mergeStillItems(std::vector<const DrawItem*>& items) {
  std::vector<const Batch*> out;
  if (!options_.mergeStill) return out;
  // By material (texture, unlit, double-sided); meshes without a CPU copy stay as they are.
  std::map<uint64_t, std::vector<const DrawItem*>> groups;
  size_t kept = 0;
  for (const DrawItem* d : items) {
    if (!meshes_.at(d->mesh)->cpuVertices.empty()) {
      const uint64_t key = static_cast<uint64_t>(glTextureOf(d->material.texture, 0)) << 8 |
                           (d->material.unlit ? 1u : 0u) | (d->material.doubleSided ? 2u : 0u);
      groups[key].push_back(d);
    } else {
      items[kept++] = d;
    }
  }
  for (auto& [key, group] : groups) {
    if (group.size() < 2) {  // nothing to merge
      items[kept++] = group.front();
      group.clear();
    }
  }
  items.resize(kept);

  for (auto& [key, b] : batches_) b->used = false;
  for (const auto& [key, group] : groups) {
    if (group.empty()) continue;
    std::unique_ptr<Batch>& slot = batches_[key];
    if (!slot) slot = std::make_unique<Batch>();
    Batch& b = *slot;
    b.used = true;
    bool same = b.items.size() == group.size();
    for (size_t i = 0; same && i < group.size(); ++i)
      same = b.items[i] == *group[i] && b.versions[i] == meshes_.at(group[i]->mesh)->version;
    if (!same) {
      std::vector<PackedVertex> v;
      std::vector<uint32_t> idx;
      b.items.clear();
      b.versions.clear();
      for (const DrawItem* d : group) {
        const Mesh& m = *meshes_.at(d->mesh);
        appendInWorld(m.cpuVertices, m.cpuIndices, *d, v, idx);
        b.items.push_back(*d);
        b.versions.push_back(m.version);
      }
      if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        meshAttributes();
      } else {
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
      }
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
      glBindVertexArray(0);
      b.indexCount = static_cast<GLsizei>(idx.size());
      ++stats_.batchRebuilds;
    }
    stats_.mergedItems += static_cast<int>(group.size());
    out.push_back(&b);
  }
  // A material that no still item uses in this frame gives its buffers back.
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (it->second->used) {
      ++it;
    } else {
      deleteBatch(*it->second);
      it = batches_.erase(it);
    }
  }
  return out;
}

void Renderer::deleteBatch(Batch& b) {
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.ibo) glDeleteBuffers(1, &b.ibo);
  b.vao = b.vbo = b.ibo = 0;
}

void Renderer::drawMeshes(const FrameDesc& frame, const std::vector<const DrawItem*>& items,
                          const std::vector<const Batch*>& batches, const glm::mat4& viewProj, const ShadowSetup& shadow) {
  if (items.empty() && batches.empty()) return;
  const glm::vec3 toLight =
      glm::length(frame.lightDir) > 1e-6f ? -glm::normalize(frame.lightDir) : glm::vec3(0, 1, 0);
  const glm::vec3 lightColor = frame.lightColor * frame.lightIntensity;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow.active ? shadowTex_ : 0);
  glActiveTexture(GL_TEXTURE0);
  const LitProgram* current = nullptr;
  auto draw = [&](const Material& mat, GLuint tex, const glm::mat4& model, GLuint vao, GLsizei indexCount) {
    const LitProgram* p = litProgram(litFeatures(mat, tex != 0, shadow.active));
    if (!p) return;
    if (p != current) {
      current = p;
      glUseProgram(p->id);
      glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
      if (p->toLight >= 0) glUniform3fv(p->toLight, 1, glm::value_ptr(toLight));
      if (p->lightColor >= 0) glUniform3fv(p->lightColor, 1, glm::value_ptr(lightColor));
      if (p->ambient >= 0) glUniform3fv(p->ambient, 1, glm::value_ptr(frame.ambient));
      if (p->cameraPos >= 0) glUniform3fv(p->cameraPos, 1, glm::value_ptr(frame.camera.position));
      if (p->lightViewProj >= 0) glUniformMatrix4fv(p->lightViewProj, 1, GL_FALSE, glm::value_ptr(shadow.lightViewProj));
      if (p->normalOffset >= 0) glUniform1f(p->normalOffset, shadow.normalOffset);
      if (p->shadowTexel >= 0) glUniform2f(p->shadowTexel, shadow.texel, shadow.texel);
    }
    if (mat.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(model));
    if (p->normalMatrix >= 0) {
      glm::mat3 nm = glm::inverseTranspose(glm::mat3(model));
      glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    }
    glUniform4fv(p->color, 1, glm::value_ptr(mat.color));
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
  };
  for (const DrawItem* d : items) {
    const Mesh& m = *meshes_.at(d->mesh);
    draw(d->material, d->material.texture ? glTextureOf(d->material.texture, 0) : 0, d->model, m.vao, m.indexCount);
  }
  // A batch's vertices are in world space with the material's colour in them.
  for (const Batch* b : batches) {
    Material mat = b->items.front().material;
    mat.color = glm::vec4(1.0f);
    mat.vertexColors = true;
    draw(mat, mat.texture ? glTextureOf(mat.texture, 0) : 0, glm::mat4(1.0f), b->vao, b->indexCount);
  }
  glDisable(GL_CULL_FACE);
}

void Renderer::drawFlat(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices, const glm::mat4& mvp,
                        uint32_t glTexture, const glm::vec4& color, int fillMode, float fill) {
  if (vertices.empty() || indices.empty()) return;
  const bool textured = glTexture != 0 && glTexture != whiteTex_;
  const FlatProgram* p = flatProgram(fillMode, textured, nullptr);
  if (!p) return;
  glUseProgram(p->id);
  glUniformMatrix4fv(p->mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniform4fv(p->color, 1, glm::value_ptr(color));
  if (p->fill >= 0) glUniform1f(p->fill, fill);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textured ? glTexture : 0);
  glBindVertexArray(dynVao_);
  // Append to this frame's stream buffers without waiting for the GPU: the software renderer
  // would otherwise finish every queued draw that reads the buffer before overwriting it.
  const size_t vBytes = vertices.size() * sizeof(FlatVertex), iBytes = indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  if (dynVboUsed_ + vBytes > dynVboCap_) {
    dynVboCap_ = std::max(dynVboCap_ * 2, vBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVboCap_), nullptr, GL_STREAM_DRAW);
    dynVboUsed_ = 0;
  }
  if (dynIboUsed_ + iBytes > dynIboCap_) {
    dynIboCap_ = std::max(dynIboCap_ * 2, iBytes * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynIboCap_), nullptr, GL_STREAM_DRAW);
    dynIboUsed_ = 0;
  }
#if defined(__EMSCRIPTEN__)
  // WebGL2 maps no buffer; the browser copies what glBufferSubData is given at once anyway.
  static std::vector<uint32_t> rebased;  // the render thread's (the only one)
  const uint32_t first = static_cast<uint32_t>(dynVboUsed_ / sizeof(FlatVertex));
  rebased.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) rebased[i] = indices[i] + first;
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(dynVboUsed_), static_cast<GLsizeiptr>(vBytes), vertices.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(dynIboUsed_), static_cast<GLsizeiptr>(iBytes), rebased.data());
#else
  const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
  void* vp = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(dynVboUsed_), static_cast<GLsizeiptr>(vBytes), access);
  void* ip = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(dynIboUsed_), static_cast<GLsizeiptr>(iBytes), access);
  if (vp && ip) {
    std::memcpy(vp, vertices.data(), vBytes);
    const uint32_t base = static_cast<uint32_t>(dynVboUsed_ / sizeof(FlatVertex));
    auto* out = static_cast<uint32_t*>(ip);
    for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i] + base;
  }
  if (vp) glUnmapBuffer(GL_ARRAY_BUFFER);
  if (ip) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  if (!vp || !ip) return;
#endif
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, reinterpret_cast<void*>(dynIboUsed_));
  dynVboUsed_ += vBytes;
  dynIboUsed_ += iBytes;
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(indices.size() / 3);
}

const Renderer::CachedText* Renderer::text(const std::string& s, int pixelSize, bool bold, int wrapWidth, AlignH align,
                                           bool mipmaps) {
  std::string key = s;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
         std::to_string(static_cast<int>(align)) + (mipmaps ? "m" : "");
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second->lastUsed = frame_;
    return it->second->tex ? it->second.get() : nullptr;
  }
  auto c = std::make_unique<CachedText>();
  c->lastUsed = frame_;
  TextBitmap bmp = raster_->rasterize(s, pixelSize, bold, wrapWidth, align);
  ++stats_.textRasterizations;
  if (!bmp.empty()) {
    c->tex = makeTexture(bmp.width, bmp.height, bmp.rgba.data(), false, mipmaps ? mipsOf(cpuMips_) : Mips::None);
    c->width = bmp.width;
    c->height = bmp.height;
    c->lineHeight = std::max(raster_->lineHeight(pixelSize, bold), 1);
  }
  const CachedText* out = c->tex ? c.get() : nullptr;
  texts_[key] = std::move(c);
  return out;
}

void Renderer::evictTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second->lastUsed > static_cast<uint64_t>(options_.textCacheFrames)) {
      if (it->second->tex) glDeleteTextures(1, &it->second->tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::drawTexts3D(const FrameDesc& frame, const glm::mat4& viewProj) {
  for (const TextItem3D& t : frame.texts) {
    if (t.height <= 0.0f) continue;
    const CachedText* c = text(t.text, options_.text3DPixelSize, t.bold, 0, AlignH::Center, true);
    if (!c) continue;
    const float h = t.height * static_cast<float>(c->height) / static_cast<float>(c->lineHeight);
    const float w = h * static_cast<float>(c->width) / static_cast<float>(c->height);
    const glm::vec4 white(1.0f);
    std::vector<FlatVertex> v{{{-w / 2, -h / 2, 0}, {0, 0}, white},
                              {{w / 2, -h / 2, 0}, {1, 0}, white},
                              {{w / 2, h / 2, 0}, {1, 1}, white},
                              {{-w / 2, h / 2, 0}, {0, 1}, white}};
    drawFlat(v, {0, 1, 2, 0, 2, 3}, viewProj * t.model, c->tex, t.color, 0, 1.0f);
  }
}

void Renderer::drawLines(const FrameDesc& frame, const glm::mat4& viewProj) {
  std::vector<FlatVertex> v;
  std::vector<uint32_t> idx;
  const CameraParams& cam = frame.camera;
  const glm::vec3 camRight = cam.rotation * glm::vec3(1, 0, 0);
  for (const LineItem& line : frame.lines) {
    const size_t n = line.points.size();
    if (n < 2 || line.width <= 0.0f) continue;
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3& p = line.points[i];
      glm::vec3 tangent = line.points[std::min(i + 1, n - 1)] - line.points[i > 0 ? i - 1 : 0];
      glm::vec3 side = glm::cross(tangent, cam.position - p);
      float len = glm::length(side);
      side = len > 1e-8f ? side / len : camRight;
      side *= line.width * 0.5f;
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      glm::vec4 c = line.color;
      if (line.fade) c.a *= t;
      v.push_back({p - side, {t, 0.0f}, c});
      v.push_back({p + side, {t, 1.0f}, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
      uint32_t a = base + 2 * i;
      idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
  drawFlat(v, idx, viewProj, whiteTex_, glm::vec4(1.0f), 0, 1.0f);
}

void Renderer::drawParticles(const FrameDesc& frame, const glm::mat4& viewProj) {
  if (frame.particles.empty()) return;
  const CameraParams& cam = frame.camera;
  const glm::vec3 right = cam.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = cam.rotation * glm::vec3(0, 1, 0);
  const glm::vec3 fwd = cameraForward(cam);
  std::vector<const ParticleItem*> alpha, additive;
  for (const ParticleItem& p : frame.particles) {
    if (p.size <= 0.0f) continue;
    (p.additive ? additive : alpha).push_back(&p);
  }
  std::stable_sort(alpha.begin(), alpha.end(), [&](const ParticleItem* a, const ParticleItem* b) {
    return glm::dot(a->position - cam.position, fwd) > glm::dot(b->position - cam.position, fwd);
  });
  auto build = [&](const std::vector<const ParticleItem*>& list) {
    std::vector<FlatVertex> v;
    std::vector<uint32_t> idx;
    for (const ParticleItem* p : list) {
      const glm::vec3 r = right * (p->size * 0.5f), u = up * (p->size * 0.5f);
      const uint32_t b = static_cast<uint32_t>(v.size());
      v.push_back({p->position - r - u, {0, 0}, p->color});
      v.push_back({p->position + r - u, {1, 0}, p->color});
      v.push_back({p->position + r + u, {1, 1}, p->color});
      v.push_back({p->position - r + u, {0, 1}, p->color});
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    drawFlat(v, idx, viewProj, particleTex_, glm::vec4(1.0f), 0, 1.0f);
  };
  setBlendAlpha();
  build(alpha);
  setBlendAdditive();
  build(additive);
  setBlendAlpha();
}

void Renderer::drawUi(const std::vector<UiItem>& ui, const Letterbox& box) {
  if (ui.empty() || box.width <= 0) return;
  glViewport(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.width, box.height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  setBlendAlpha();
  const float s = box.scale;
  const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(box.width), 0.0f, static_cast<float>(box.height), -1.0f, 1.0f);
  // Consecutive wholly filled quads with the same texture go out as one draw, each quad with
  // its colour in its vertices: a software rasterizer pays for every draw's set-up, and a HUD
  // is mostly plain rectangles and round sprites side by side. The order on screen is kept.
  std::vector<FlatVertex> batch;
  std::vector<uint32_t> batchIdx;
  uint32_t batchTexture = 0;
  auto flush = [&] {
    if (!batch.empty()) drawFlat(batch, batchIdx, proj, batchTexture, glm::vec4(1.0f), 0, 1.0f);
    batch.clear();
    batchIdx.clear();
  };
  auto addQuad = [&](float x0, float y0, float x1, float y1, uint32_t texture, const glm::vec4& color) {
    if (!batch.empty() && texture != batchTexture) flush();
    batchTexture = texture;
    const uint32_t b = static_cast<uint32_t>(batch.size());
    batch.push_back({{x0, y0, 0}, {0, 0}, color});
    batch.push_back({{x1, y0, 0}, {1, 0}, color});
    batch.push_back({{x1, y1, 0}, {1, 1}, color});
    batch.push_back({{x0, y1, 0}, {0, 1}, color});
    batchIdx.insert(batchIdx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  };
  for (const UiItem& item : ui) {
    if (const UiRect* r = std::get_if<UiRect>(&item)) {
      if (r->fill <= 0.0f || r->rect.z <= 0.0f || r->rect.w <= 0.0f) continue;
      const float x0 = r->rect.x * s, y0 = r->rect.y * s, x1 = (r->rect.x + r->rect.z) * s, y1 = (r->rect.y + r->rect.w) * s;
      const uint32_t texture = r->texture ? glTextureOf(r->texture, whiteTex_) : whiteTex_;
      if (r->fill >= 1.0f) {
        addQuad(x0, y0, x1, y1, texture, r->color);
        continue;
      }
      // A partial fill has a program of its own: drawn alone, in its place.
      flush();
      addQuad(x0, y0, x1, y1, texture, glm::vec4(1.0f));
      drawFlat(batch, batchIdx, proj, texture, r->color, static_cast<int>(r->fillMethod) + 1, r->fill);
      batch.clear();
      batchIdx.clear();
    } else if (const UiText* t = std::get_if<UiText>(&item)) {
      if (t->size <= 0.0f) continue;
      const int px = std::max(1, static_cast<int>(std::lround(t->size * s)));
      const float rx = t->rect.x * s, ry = t->rect.y * s, rw = t->rect.z * s, rh = t->rect.w * s;
      const int wrap = t->wrap ? std::max(1, static_cast<int>(std::floor(rw))) : 0;
      const CachedText* c = text(t->text, px, t->bold, wrap, t->alignH, false);
      if (!c) continue;
      const float w = static_cast<float>(c->width), h = static_cast<float>(c->height);
      float x = t->alignH == AlignH::Left ? rx : t->alignH == AlignH::Center ? rx + (rw - w) * 0.5f : rx + rw - w;
      float y = t->alignV == AlignV::Bottom ? ry : t->alignV == AlignV::Middle ? ry + (rh - h) * 0.5f : ry + rh - h;
      x = std::round(x);  // whole pixels keep glyphs crisp
      y = std::round(y);
      if (t->shadow) {
        // The same glyphs in black under the text (one draw with it: the same texture).
        const float d = std::max(1.0f, std::round(0.06f * t->size * s));
        addQuad(x + d, y - d, x + w + d, y + h - d, c->tex, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f * t->color.a));
      }
      addQuad(x, y, x + w, y + h, c->tex, t->color);
    }
  }
  flush();
  glDepthMask(GL_TRUE);
}

std::vector<uint8_t> Renderer::readPixels(int width, int height) const { return readFramebuffer(width, height); }

void Renderer::finish() const { glFinish(); }

}  // namespace engine::render
