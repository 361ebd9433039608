// GL ES 3.0 contexts for the renderer: an off-screen one over EGL that needs no display server
// (Mesa's surfaceless platform, else an EGL device), drawing into a framebuffer object of a
// given size; and the checks for a context someone else made current (the SDL window).
// Depends on EGL and GLES 3 (the renderer's files in this folder are the only others that
// include GLES 3).
//
// Threads: a context is current on the thread that called create()/makeCurrent(); all GL work
// (Renderer included) happens on that thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// What a current context reports about itself.
struct GlInfo {
  std::string version;   // e.g. "OpenGL ES 3.2 Mesa 22.3.6"
  std::string renderer;  // e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
  int major = 0, minor = 0;
};

// True when a GL ES 3.0 (or later) context is current on this thread; else false with the
// reason in `error` (when not null). `info` (when not null) receives what the context reports.
bool checkCurrentContext(std::string* error, GlInfo* info = nullptr);

// For the window code: sets SDL's GL attributes for a GL ES 3.0 context with RGBA8, a 24-bit
// depth and an 8-bit stencil buffer. Call after SDL_Init(SDL_INIT_VIDEO) and before creating
// the window (SDL_WINDOW_OPENGL) and its context; then make the context current and call
// Renderer::init, which draws into whatever framebuffer is bound (0 = the window).
// Returns false with SDL's reason if an attribute was refused.
bool requestSdlGlesAttributes(std::string* error);

// A framebuffer object of RGBA8 colour and a 24-bit depth, 8-bit stencil buffer, made in the
// context current at create() (which binds it and sets the viewport to its size); that context
// must be current when it is used and destroyed. The window's pictures smaller than the window
// (a GIF's frames) are drawn into one.
class Framebuffer {
 public:
  // Null on failure with the reason in `error` (a size outside 1 .. the renderbuffer limit, an
  // incomplete framebuffer).
  static std::unique_ptr<Framebuffer> create(int width, int height, std::string* error);
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  void bind() const;
  // Binds the current context's own framebuffer (0: the window's) again.
  static void bindDefault();
  int width() const { return width_; }
  int height() const { return height_; }
  // Its pixels as RGBA8, rows top-first, into `out` (it stays bound). Waits for the GPU.
  void readPixels(std::vector<uint8_t>& out) const;

 private:
  Framebuffer() = default;
  int width_ = 0, height_ = 0;
  uint32_t fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
};

// An off-screen GL ES 3 context with its own RGBA8 + depth/stencil framebuffer.
// create() makes it current and binds its framebuffer, so a Renderer can init and render at
// once. The EGL display is opened once per process and kept for its lifetime (closing it
// unloads the driver, which other contexts may still use).
class OffscreenContext {
 public:
  // Null on failure with the reason in `error` (no EGL, no GL ES 3, bad size, ...).
  static std::unique_ptr<OffscreenContext> create(int width, int height, std::string* error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Makes the context current on this thread and binds its framebuffer.
  bool makeCurrent(std::string* error = nullptr);
  // Binds the off-screen framebuffer (for drawing and reading) in the current context.
  void bindFramebuffer() const;
  // Replaces the framebuffer by one of a new size (contents are lost). Context must be current.
  bool resize(int width, int height, std::string* error);

  int width() const { return framebuffer_ ? framebuffer_->width() : 0; }
  int height() const { return framebuffer_ ? framebuffer_->height() : 0; }
  // Which EGL platform the display came from: "surfaceless" or "device".
  const std::string& platform() const { return platform_; }
  // The framebuffer's pixels as RGBA8, rows top-first (ready for writePng). Waits for the GPU.
  std::vector<uint8_t> readPixels() const;
  // The same into `out`, reusing its memory when it already has the room (once a frame).
  void readPixels(std::vector<uint8_t>& out) const;

 private:
  OffscreenContext() = default;
  bool makeFramebuffer(int width, int height, std::string* error);
  void destroyFramebuffer();

  void* context_ = nullptr;  // EGLContext
  std::string platform_;
  std::unique_ptr<Framebuffer> framebuffer_;
};

// Reads the bound framebuffer's w x h pixels at the origin as RGBA8, rows top-first.
std::vector<uint8_t> readFramebuffer(int width, int height);
// The same into `out` (resized to w * h * 4 bytes; its memory is reused when it has the room).
void readFramebuffer(int width, int height, std::vector<uint8_t>& out);

}  // namespace engine::render
