// The renderer's GLSL ES 3.00 programs and the helper that builds them. Depends on GLES 3.
// Call only with a current GL ES 3 context.
#pragma once

#include <cstdint>
#include <string>

namespace engine::render {

// Feature switches of the lit program; each combination is its own compiled variant.
enum LitFeature : uint32_t {
  kLitTexture = 1u << 0,
  kLitVertexColors = 1u << 1,
  kLitUnlit = 1u << 2,
  kLitShadows = 1u << 3,
  kLitDoubleSided = 1u << 4,
  kLitInstanced = 1u << 5,  // the model and normal matrices per instance (kAttrModel, kAttrNormalMatrix)
  kLitFigures = 1u << 6,    // a figure mesh (Figures.h): each copy's numbers per instance (kAttrFigure)
};

// Vertex attribute locations shared by every program.
inline constexpr uint32_t kAttrPosition = 0;
inline constexpr uint32_t kAttrNormal = 1;
inline constexpr uint32_t kAttrUv = 2;
inline constexpr uint32_t kAttrColor = 3;
// Per-instance attributes of the instanced variants: a mat4 takes four locations, a mat3 three.
inline constexpr uint32_t kAttrModel = 4;         // lit: the model matrix, 4 .. 7
inline constexpr uint32_t kAttrNormalMatrix = 8;  // lit: the normal matrix, 8 .. 10
inline constexpr uint32_t kAttrLightMvp = 4;      // depth: light view-projection times model, 4 .. 7
inline constexpr uint32_t kAttrFigure = 4;        // lit, figures: a Figure as eight vec4, 4 .. 11

// Sources. `pcfTaps` is 1 (one bilinear comparison) or 4 (four of them, softer).
std::string litVertexSource(uint32_t features);
std::string litFragmentSource(uint32_t features, int pcfTaps);
// `instanced`: the matrix per instance (kAttrLightMvp) instead of the uniform uLightMvp.
std::string depthVertexSource(bool instanced = false);
std::string depthFragmentSource();
std::string flatVertexSource();
// `fillMode`: 0 none, 1 horizontal, 2 vertical, 3 radial from the top, clockwise (uFill
// holds the share); `textured` multiplies by uTexture.
std::string flatFragmentSource(int fillMode = 0, bool textured = true);

class ProgramCache;

// Compiles and links a program; 0 on failure with `name`, the stage and the compiler's log in
// `error` (when not null). The GL objects of a failed build are deleted. With an open `cache`
// the program is loaded from its stored binary when there is one, and a program compiled here
// is stored for the next run.
uint32_t buildProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error, ProgramCache* cache = nullptr);

}  // namespace engine::render
