// The renderer's GLSL programs (see Shaders.h). Depends on GLES 3.
//
// Lighting: Lambert diffuse from one directional light (per vertex) plus a flat ambient term;
// shadows from a depth map of the light's view, compared with hardware bilinear PCF.
#include "platform/render/Shaders.h"

#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/ProgramCache.h"

namespace engine::render {
namespace {

std::string defines(uint32_t f) {
  std::string d = "#version 300 es\n";
  if (f & kLitTexture) d += "#define TEXTURE 1\n";
  if (f & kLitVertexColors) d += "#define VERTEX_COLORS 1\n";
  if (f & kLitUnlit) d += "#define UNLIT 1\n";
  if (f & kLitShadows) d += "#define SHADOWS 1\n";
  if (f & kLitDoubleSided) d += "#define DOUBLE_SIDED 1\n";
  if (f & kLitInstanced) d += "#define INSTANCED 1\n";
  if (f & kLitFigures) d += "#define FIGURES 1\n";
  return d;
}

std::string shaderLog(GLuint object, bool program) {
  GLint len = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
  // GL counts the terminating NUL in the length, so 1 means an empty log just as 0 does.
  if (len <= 1) return "(no log)";
  std::vector<char> buf(static_cast<size_t>(len));
  if (program) glGetProgramInfoLog(object, len, nullptr, buf.data());
  else glGetShaderInfoLog(object, len, nullptr, buf.data());
  // Built from the C string so that the NUL stays out; trailing newlines and spaces go because the
  // log ends a message.
  std::string s(buf.data());
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Returns a shader object the caller must delete, or 0 with nothing left to free.
GLuint compile(GLenum stage, const std::string& source, const std::string& name, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  // A null length array tells GL that the source is NUL-terminated. GL copies the text, so
  // `source` need not outlive the call.
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is read before the delete below.
    if (error)
      *error = "shader program \"" + name + "\": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader does not compile: " + shaderLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string litVertexSource(uint32_t f) {
  // Diffuse light is computed per vertex: on the software renderer a per-pixel normalize and
  // dot product cost about as much as the rest of the pixel's work, and without a specular
  // term the result is the same on flat faces and smooth enough on the curved ones.
  return defines(f) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
// The same matrices as the uniforms below, one pair per instance: the same maths runs.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
#define MODEL aModel
#define NORMAL_MATRIX aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
#ifdef FIGURES
// A copy of a figure (Figures.h): the vertex's offset in aPosition, its slots in aColor. Only
// picks and sums, so the CPU's figureVertex gives the same numbers to the bit.
layout(location = 4) in vec4 aFeet;   // feet, lift
layout(location = 5) in vec4 aX;      // x by x slot 1..4
layout(location = 6) in vec4 aShift;  // shift 0..3
layout(location = 7) in vec4 aShiftY; // shift 4, 5; y by y slot 1, 2
layout(location = 8) in vec4 aColor0;
layout(location = 9) in vec4 aColor1;
layout(location = 10) in vec4 aColor2;
layout(location = 11) in vec4 aColor3;
vec3 figurePosition() {
  int xs = int(aColor.x), ys = int(aColor.y), sh = int(aColor.z);
  float x = xs == 0 ? aFeet.x + aPosition.x : aX[xs - 1];
  float y = ys == 0 ? aFeet.y + aPosition.y : aShiftY[ys + 1];
  float shift = sh < 4 ? aShift[sh] : aShiftY[sh - 4];
  return vec3(x + shift, y + aFeet.w, aFeet.z + aPosition.z);
}
vec4 figureColor() {
  int c = int(aColor.w);
  return c == 0 ? aColor0 : c == 1 ? aColor1 : c == 2 ? aColor2 : aColor3;
}
#define POSITION figurePosition()
#define VERTEX_COLOR figureColor()
#else
#define POSITION aPosition
#define VERTEX_COLOR aColor
#endif
uniform mat4 uViewProj;
uniform vec3 uToLight;     // unit vector towards the light
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec3 uAmbient;
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vShadow;
out vec3 vAmbientTint;
#endif
// The material colour (times the vertex colour) with the light folded in: the pixel only
// multiplies it by the texel. With shadows, the diffuse part alone, which the map scales.
out vec4 vTint;
out vec2 vUv;
void main() {
  vec4 world = MODEL * vec4(POSITION, 1.0);
  vec3 n = normalize(NORMAL_MATRIX * aNormal);
#ifdef DOUBLE_SIDED
  // The side facing the camera is lit as if it were the front.
  if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
#endif
  vec4 c = uColor;
#ifdef VERTEX_COLORS
  c *= VERTEX_COLOR;
#endif
  vec3 diffuse = uLightColor * max(dot(n, uToLight), 0.0);
#if defined(UNLIT)
  vTint = c;
#elif defined(SHADOWS)
  vTint = vec4(c.rgb * diffuse, c.a);
  vAmbientTint = c.rgb * uAmbient;
#else
  vTint = vec4(c.rgb * (uAmbient + diffuse), c.a);
#endif
  vUv = aUv;
#ifdef SHADOWS
  vec4 s = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
  vShadow = s.xyz / s.w * 0.5 + 0.5;
#endif
  gl_Position = uViewProj * world;
}
)";
}

// The shadow lookup yields the lit share, 0 to 1, and scales only the diffuse tint: ambient 0.3,
// diffuse 0.6 and a share of 0.5 give 0.3 + 0.6 * 0.5 = 0.6 times the texel. UNLIT wins over
// SHADOWS, so such a variant never samples the map.
std::string litFragmentSource(uint32_t f, int pcfTaps) {
  std::string d = defines(f);
  // Values below 4 all give the single comparison. The four taps sit half a texel from the centre
  // on the diagonals and are averaged: three fully lit and one dark give 0.75.
  if (pcfTaps >= 4) d += "#define PCF4 1\n";
  return d + R"(
precision mediump float;
in vec4 vTint;
in vec2 vUv;
uniform highp vec4 uColor;  // shared with the vertex stage, so of its precision
uniform sampler2D uTexture;
#ifdef SHADOWS
in vec3 vShadow;
in vec3 vAmbientTint;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
out vec4 fragColor;
void main() {
#if defined(UNLIT) && !defined(VERTEX_COLORS)
  vec4 tint = uColor;  // the same on every pixel: no interpolation needed
#else
  vec4 tint = vTint;
#endif
#ifdef TEXTURE
  vec4 texel = texture(uTexture, vUv);
#else
  vec4 texel = vec4(1.0);
#endif
#if !defined(SHADOWS) || defined(UNLIT)
  fragColor = texel * tint;
#else
  float lit = 1.0;
  // Without branches (the software renderer would run both sides): beyond the map's far
  // plane nothing is shadowed; the map's edges hold no casters (it covers the whole view).
  vec3 sc = vec3(vShadow.xy, min(vShadow.z, 1.0));
#ifdef PCF4
  lit = 0.25 * (texture(uShadowMap, sc + vec3(-0.5 * uShadowTexel.x, -0.5 * uShadowTexel.y, 0.0))
              + texture(uShadowMap, sc + vec3(0.5 * uShadowTexel.x, -0.5 * uShadowTexel.y, 0.0))
              + texture(uShadowMap, sc + vec3(-0.5 * uShadowTexel.x, 0.5 * uShadowTexel.y, 0.0))
              + texture(uShadowMap, sc + vec3(0.5 * uShadowTexel.x, 0.5 * uShadowTexel.y, 0.0)));
#else
  lit = texture(uShadowMap, sc);
#endif
  fragColor = vec4(texel.rgb * (vAmbientTint + tint.rgb * lit), texel.a * tint.a);
#endif
}
)";
}

std::string depthVertexSource(bool instanced) {
  if (instanced)
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aLightMvp;
void main() { gl_Position = aLightMvp * vec4(aPosition, 1.0); }
)";
  return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";
}

// The empty main is enough: the rasterizer writes the depth itself, and no colour output is
// declared.
std::string depthFragmentSource() {
  return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

// Location 1, the normal, is left out while uv and colour keep 2 and 3, in line with the shared
// kAttr constants.
std::string flatVertexSource() {
  return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";
}

// Modes 1 and 2 keep the pixels whose u or v is at most uFill. Mode 3 passes x before y to atan,
// so the angle starts at the +v axis and grows towards +u; negative angles gain a full turn to
// cover 0..2 pi. At uv (0, 0.5), d is (-0.5, 0) and the angle -1.57 becomes 4.71, three quarters
// of a turn, so the pixel shows once uFill reaches about 0.75. Other modes discard nothing.
std::string flatFragmentSource(int fillMode, bool textured) {
  // Each fill mode and the texture fetch are compiled in or out: the software renderer runs
  // both sides of a branch, so an unused atan() or fetch would still cost every pixel.
  std::string d = "#version 300 es\n#define FILL_MODE " + std::to_string(fillMode) + "\n";
  if (textured) d += "#define TEXTURE 1\n";
  return d + R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uFill;
out vec4 fragColor;
void main() {
#if FILL_MODE == 1
  if (vUv.x > uFill) discard;
#elif FILL_MODE == 2
  if (vUv.y > uFill) discard;
#elif FILL_MODE == 3
  vec2 d = vUv - 0.5;
  float a = atan(d.x, d.y);
  if (a < 0.0) a += 6.28318531;
  if (a > uFill * 6.28318531) discard;
#endif
#ifdef TEXTURE
  fragColor = texture(uTexture, vUv) * vColor * uColor;
#else
  fragColor = vColor * uColor;
#endif
}
)";
}

uint32_t buildProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error, ProgramCache* cache) {
  const bool cached = cache && cache->enabled();
  const uint64_t key = cached ? cache->keyOf(vertexSource, fragmentSource) : 0;
  if (cached) {
    if (GLuint p = cache->load(key)) return p;
  }
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  if (cached) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "shader program \"" + name + "\" does not link: " + shaderLog(p, true);
    glDeleteProgram(p);
    return 0;
  }
  if (cached) cache->store(key, p);
  return p;
}

}  // namespace engine::render
