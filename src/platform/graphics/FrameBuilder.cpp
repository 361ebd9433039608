// The frame builder (see FrameBuilder.h): one pass over the World's objects, collecting the
// camera, the light, meshes, lines, trails, particles and 3D texts, then the UI hook.
// Depends on the engine core, the camera, the graphics components, the mesh and texture
// tables and the debug log.
#include "platform/graphics/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/Textures.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

constexpr float kBlendedAlpha = 0.99f;  // below the renderer's opaque threshold

struct Collector {
  render::FrameDesc& out;
  FrameResources& res;
  glm::vec3 cameraPos{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  float focalPx = 1.0f;  // logical pixels per metre at a depth of 1 m
  bool lightFound = false;

  // The detail level of a curved mesh from how large its object looks from the camera.
  int detail(const MeshRenderer& m, const glm::mat4& model) const {
    if (!hasDetailLevels(m.mesh)) return 0;
    // Depth is measured along the camera's forward axis, not as straight distance, so an object at
    // the edge of the view gets the same level as one in the centre at the same depth.
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPos, cameraForward);
    const float scale = render::maxAxisScale(model);
    const float radius = meshUnitRadius(m.mesh) * scale;
    // This also catches objects behind the camera, whose depth is negative, and keeps the division
    // below away from zero.
    if (depth <= radius) return 0;  // the camera is at or inside its bounds
    // The projected diameter in logical pixels: a sphere of radius 0.5 at scale 1, 10 m away with
    // focalPx 935, gives 2 * 0.5 / 10 * 935 = 93.5.
    return meshDetailFor(2.0f * radius / depth * focalPx);
  }

  // A renderer's own mesh takes precedence: when one is set, the mesh name is neither checked nor
  // drawn.
  void mesh(MeshRenderer& m) {
    if (m.customMesh()) {
      // The callback may edit the mesh and returns true when it did. It has to run before the
      // version is read on the next line, so that the edit can reach the hook in this same frame.
      if (m.beforeDraw && m.beforeDraw(*m.customMesh())) m.customMeshChanged();
      if (res.customMesh) draw(m, m.transform().localToWorldMatrix(), res.customMesh(m.customMesh(), m.customMeshVersion()));
      return;
    }
    if (!res.mesh) return;
    if (!isMeshName(m.mesh)) {
      // This runs every frame, so the flag, kept on the component, limits the warning to one per
      // renderer.
      if (!m.warnedUnknownMesh) {
        m.warnedUnknownMesh = true;
        warn("MeshRenderer on '" + m.gameObject().name() + "': unknown mesh '" + m.mesh + "'; not drawn");
      }
      return;
    }
    const glm::mat4 model = m.transform().localToWorldMatrix();
    draw(m, model, res.mesh(m.mesh, detail(m, model)));
  }

  void draw(const MeshRenderer& m, const glm::mat4& model, render::MeshHandle handle) {
    if (handle == 0) return;
    render::DrawItem d;
    d.mesh = handle;
    d.model = model;
    d.material.color = m.color;
    if (!m.texture.empty()) {
      if (res.texture) d.material.texture = res.texture(m.texture);
      // The cap applies only when the texture really got a handle. It lowers an opaque alpha of
      // 1.0 to 0.99 and leaves one that is already lower, such as 0.5, as it is.
      if (d.material.texture != 0 && textureHasAlpha(m.texture)) {
        d.material.color.a = std::min(d.material.color.a, kBlendedAlpha);
      }
    }
    d.material.unlit = m.unlit;
    d.material.vertexColors = m.vertexColors;
    d.material.doubleSided = m.doubleSided;
    d.castShadows = m.castShadows;
    out.draws.push_back(d);
  }

  void light(const Light& l) {
    // Shadow-only lights return before lightFound is touched, so one that comes first in the walk
    // cannot take the place of the main light. A strength of zero or less adds nothing, and 1.5
    // counts as 1.
    if (l.shadowOnly) {
      if (l.shadowStrength > 0.0f) out.extraShadows.push_back({l.transform().forward(), std::min(l.shadowStrength, 1.0f)});
      return;
    }
    if (lightFound) return;
    lightFound = true;
    out.lightDir = l.transform().forward();
    out.lightColor = glm::vec3(l.color);
    out.lightIntensity = l.intensity;
    out.ambient = glm::vec3(l.ambient);
  }

  void line(const LineRenderer& l) {
    if (l.positions.size() < 2) return;
    render::LineItem item;
    item.points = l.positions;
    item.width = l.width;
    item.color = l.color;
    out.lines.push_back(std::move(item));
  }

  void trail(const TrailRenderer& t) {
    // Besides skipping trails with no duration, this guarantees at least one point, which back()
    // needs below.
    if (t.time() <= 0.0f || t.points().empty()) return;
    render::LineItem item;
    item.points.reserve(t.points().size() + 1);
    for (const auto& p : t.points()) item.points.push_back(p.position);
    const glm::vec3 head = t.transform().position();
    // The object's current position closes the gap between the last recorded point and the object.
    // It is left out when equal to that point, which would add a segment of no length. One
    // recorded point plus a moved object is thus enough to draw, while one point under a resting
    // object is not.
    if (head != item.points.back()) item.points.push_back(head);
    if (item.points.size() < 2) return;
    item.width = t.width;
    item.color = t.color;
    item.fade = true;
    out.lines.push_back(std::move(item));
  }

  void particles(const ParticleSystem& ps) {
    for (const auto& p : ps.particles()) {
      out.particles.push_back({p.position, p.size, p.colorNow(ps.fadeOut), ps.additive});
    }
  }

  void text(TextMesh& t) {
    if (t.text.empty() || !(t.height > 0.0f)) return;
    render::TextItem3D item;
    item.text = t.text;
    const glm::vec2 offset = t.anchorOffset();
    item.model = t.transform().localToWorldMatrix();
    if (offset != glm::vec2(0.0f)) item.model = glm::translate(item.model, glm::vec3(offset, 0.0f));
    item.height = t.height;
    item.color = t.color;
    item.bold = t.bold;
    item.backing = t.backing;
    item.backing.a *= t.color.a;  // a fading text fades its plate with it
    out.texts.push_back(std::move(item));
  }
};

}  // namespace

void buildFrame(World& world, render::FrameDesc& out, FrameResources& res) {
  out.draws.clear();
  out.lines.clear();
  out.particles.clear();
  out.texts.clear();
  out.ui.clear();
  out.extraShadows.clear();
  const render::FrameDesc defaults;
  out.camera = defaults.camera;
  out.sky = defaults.sky;
  out.lightDir = defaults.lightDir;
  out.lightColor = defaults.lightColor;
  out.lightIntensity = defaults.lightIntensity;
  out.ambient = defaults.ambient;

  const Camera* cam = world.viewCamera();
  if (!cam || !cam->gameObject().activeInHierarchy()) cam = world.mainCamera();
  out.drawScene = cam != nullptr;
  if (cam) {
    out.camera = cam->params();
    out.sky = cam->backgroundColor;
    Collector c{out, res};
    c.cameraPos = out.camera.position;
    c.cameraForward = glm::normalize(out.camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    c.focalPx = out.camera.screen.y * 0.5f / std::tan(glm::radians(std::clamp(out.camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    for (const auto& o : world.objects()) {
      if (!o->alive() || !o->activeInHierarchy()) continue;
      for (const auto& comp : o->components()) {
        Component* p = comp.get();
        if (!p->isActiveAndEnabled()) continue;
        // Dispatch by type name: one string compare per component instead of a cast per type.
        const std::string_view type = p->typeName();
        if (type == MeshRenderer::kTypeName) c.mesh(static_cast<MeshRenderer&>(*p));
        else if (type == Light::kTypeName) c.light(static_cast<Light&>(*p));
        else if (type == LineRenderer::kTypeName) c.line(static_cast<LineRenderer&>(*p));
        else if (type == TrailRenderer::kTypeName) c.trail(static_cast<TrailRenderer&>(*p));
        else if (type == ParticleSystem::kTypeName) c.particles(static_cast<ParticleSystem&>(*p));
        else if (type == TextMesh::kTypeName) c.text(static_cast<TextMesh&>(*p));
      }
    }
  }
  // A clip of the run shows the scene alone: the windows and marks over it are not the picture.
  if (res.ui && !world.makingClip()) res.ui(world, out.ui);
}

FrameResources cachedResources(MeshUploader uploadMesh, TextureUploader uploadTexture, MeshUpdater updateMesh,
                               MeshDestroyer destroyMesh) {
  // The weak pointer lets the cache notice that a mesh is gone without keeping it alive.
  struct Custom {
    std::weak_ptr<render::MeshData> owner;
    uint64_t version = 0;
    render::MeshHandle handle = 0;
  };
  // All three hooks capture the same shared pointer, so the cache lives as long as one of them
  // does, and copies of the returned FrameResources share it.
  struct Cache {
    MeshUploader uploadMesh;
    MeshUpdater updateMesh;
    MeshDestroyer destroyMesh;
    TextureUploader uploadTexture;
    std::map<const render::MeshData*, Custom> custom;
    void release(render::MeshHandle h) const {
      if (h != 0 && destroyMesh) destroyMesh(h);
    }
    std::map<std::pair<std::string, int>, render::MeshHandle> meshes;
    std::map<std::string, render::TextureHandle, std::less<>> textures;
  };
  auto cache = std::make_shared<Cache>();
  cache->uploadMesh = std::move(uploadMesh);
  cache->uploadTexture = std::move(uploadTexture);
  cache->updateMesh = std::move(updateMesh);
  cache->destroyMesh = std::move(destroyMesh);
  FrameResources r;
  r.customMesh = [cache](const std::shared_ptr<render::MeshData>& mesh, uint64_t version) -> render::MeshHandle {
    if (!mesh || !cache->uploadMesh) return 0;
    auto it = cache->custom.find(mesh.get());
    // An entry whose mesh is gone may share the address of a new one: it is not this mesh.
    if (it != cache->custom.end() && it->second.owner.expired()) {
      cache->release(it->second.handle);
      cache->custom.erase(it);
      it = cache->custom.end();
    }
    if (it == cache->custom.end()) {
      // A mesh not seen before triggers a sweep of all entries whose mesh is gone, so the map does
      // not grow as meshes come and go. erase() returns the next entry, which is why the loop
      // advances only in the else branch.
      for (auto e = cache->custom.begin(); e != cache->custom.end();) {
        if (e->second.owner.expired()) {
          cache->release(e->second.handle);
          e = cache->custom.erase(e);
        } else {
          ++e;
        }
      }
      Custom c{mesh, version, cache->uploadMesh(*mesh)};
      return cache->custom.emplace(mesh.get(), c).first->second.handle;
    }
    Custom& c = it->second;
    // The new version is stored before the upload is tried, so a failed upload (0) is kept and not
    // repeated each frame; the next version tries again.
    if (c.version != version) {
      c.version = version;
      // The order of the tests matters: the updater is not called with handle 0 or when it is
      // empty. On success the handle stays the same; otherwise the old one is released before the
      // new upload.
      if (c.handle == 0 || !cache->updateMesh || !cache->updateMesh(c.handle, *mesh)) {
        cache->release(c.handle);
        c.handle = cache->uploadMesh(*mesh);
      }
    }
    return c.handle;
  };
  r.mesh = [cache](const std::string& name, int detail) -> render::MeshHandle {
    // Meshes without detail levels are one upload whatever the level asked.
    std::pair<std::string, int> key{name, hasDetailLevels(name) ? std::clamp(detail, 0, kMeshDetailLevels - 1) : 0};
    auto it = cache->meshes.find(key);
    if (it != cache->meshes.end()) return it->second;
    render::MeshHandle h = 0;
    // A result of 0 is stored as well, so a name asked for before it was registered stays without
    // a mesh in this cache.
    if (cache->uploadMesh && isMeshName(name)) h = cache->uploadMesh(meshByName(name, key.second));
    cache->meshes.emplace(std::move(key), h);
    return h;
  };
  r.texture = [cache](const std::string& name) -> render::TextureHandle {
    auto it = cache->textures.find(name);
    if (it != cache->textures.end()) return it->second;
    render::TextureHandle h = 0;
    const glm::ivec2 size = defaultTextureSize(name);
    const std::vector<uint8_t> pixels = generateTexture(name, size.x, size.y);
    // The pixels are freed when this hook returns, so the uploader must finish with the pointer
    // during the call.
    if (cache->uploadTexture && !pixels.empty()) h = cache->uploadTexture(size.x, size.y, pixels.data());
    cache->textures.emplace(name, h);
    return h;
  };
  return r;
}

}  // namespace engine
