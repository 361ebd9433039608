// The renderer's flat draws: coloured, optionally textured triangles without light, streamed
// from the CPU each frame (the UI, world texts, lines, particles, blob shadows). It owns the
// flat programs (plain and the UI's partial fills), the stream buffers and two textures of its
// own (plain white, a soft disc). Depends on GLES 3, the shader sources and Textures.h (in the
// .cpp). Needs a current GL ES 3 context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderStats.h"

namespace engine::render {

class ProgramCache;
class TextureStore;

struct FlatVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

// Blending over what is drawn: by the source's alpha (the target's alpha stays opaque), or
// adding the source's colour weighted by its alpha.
void blendAlpha();
void blendAdditive();

class FlatDrawer {
 public:
  FlatDrawer(RenderStats& stats, ProgramCache& programs) : stats_(stats), programCache_(programs) {}
  FlatDrawer(const FlatDrawer&) = delete;
  FlatDrawer& operator=(const FlatDrawer&) = delete;

  // The plain programs (textured and not), built up front so that a shader fault shows at
  // start-up; false with the compiler's report in `error`.
  bool buildPrograms(std::string* error);
  // The white and disc textures (the disc mipmapped as `textures` makes them) and the stream
  // buffers.
  void createResources(const TextureStore& textures);
  // Frees every GL object; the context must be current.
  void shutdown();
  // Fresh stream buffers for a frame; the last frame's stay with the draws that read them.
  void beginFrame();

  // Draws the triangles with the bound state: positions through `mvp`, each vertex's colour
  // times `color` times the texture (`glTexture`, a GL name; 0 or white() for none).
  // `fillMode` (flatFragmentSource) with `fill` its share draws a partial fill.
  void draw(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices, const glm::mat4& mvp,
            uint32_t glTexture, const glm::vec4& color, int fillMode = 0, float fill = 1.0f);

  uint32_t white() const { return white_; }  // 1 x 1 white
  uint32_t disc() const { return disc_; }    // a soft round disc (particles, blobs)

 private:
  struct Program {
    uint32_t id = 0;
    int mvp = -1, color = -1, fill = -1;
  };
  // Built on first use; null (with the reason in `error`, else on the diagnostics channel) when
  // it does not build.
  const Program* program(int fillMode, bool textured, std::string* error);
  // Copies the triangles to the stream buffers; false when they cannot be mapped.
  bool stream(const std::vector<FlatVertex>& vertices, const std::vector<uint32_t>& indices);

  RenderStats& stats_;
  ProgramCache& programCache_;
  std::map<int, std::unique_ptr<Program>> programs_;
  uint32_t white_ = 0, disc_ = 0;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vboCap_ = 64 * 1024, iboCap_ = 64 * 1024;  // bytes
  size_t vboUsed_ = 0, iboUsed_ = 0;
};

}  // namespace engine::render
