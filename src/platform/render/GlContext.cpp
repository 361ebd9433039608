// GL ES 3 contexts: the off-screen EGL context with its framebuffer, and checks of a current
// context (see GlContext.h). Depends on EGL, GLES 3 and SDL (for the window's GL attributes).
#include "platform/render/GlContext.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine::render {
namespace {

// Makes a GL ES 3 context that needs no window or display server, gives it a framebuffer and reads
// the pixels back. The EGL display is opened once per process and shared by the contexts. Creation
// goes from display to context to framebuffer, because GL calls work only once a context is
// current. Failures come back as false or null, with a text for callers that passed an error
// string. The context check, the SDL attributes and the framebuffer read also serve contexts that
// were made elsewhere.
std::string eglErrorName(EGLint e) {
  switch (e) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    default: return "EGL error " + std::to_string(e);
  }
}

// Callers may pass null when they do not want the text.
void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Matches whole names in a space-separated list. Looking for "EGL_EXT_platform" in
// "EGL_EXT_platform_base" finds the text at 0, but the next character is '_', so it is rejected
// and the search goes on behind it.
bool hasExtension(const char* list, const char* name) {
  // EGL gives a null list when the query fails, which counts as having no extensions.
  if (!list) return false;
  const size_t len = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
    // The test for the start of the list comes first, so p[-1] is not read before the string.
    if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0')) return true;
  }
  return false;
}

// The process's EGL display, opened on first use and kept (see the header).
struct Display {
  // Stays EGL_NO_DISPLAY when opening failed; error then holds the reason.
  EGLDisplay dpy = EGL_NO_DISPLAY;
  std::string platform;
  std::string error;
};

Display openDisplay() {
  Display out;
#if defined(__EMSCRIPTEN__)
  // The page's canvas is the only GL surface a browser gives; screenshots there are of it.
  out.error = "a browser has no off-screen EGL display";
  return out;
#else
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExt, "EGL_EXT_platform_base")) {
    out.error = "EGL has no EGL_EXT_platform_base, so no display without a display server can be opened";
    return out;
  }
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    out.error = "eglGetPlatformDisplayEXT is missing";
    return out;
  }
  std::string tried;
  // The two display platforms are extensions: a set of EGL headers without them (a phone's,
  // where the window's display is used and this off-screen path is not) skips them.
#ifdef EGL_MESA_platform_surfaceless
  if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
      out.dpy = d;
      out.platform = "surfaceless";
      return out;
    }
    tried += "surfaceless platform: " + eglErrorName(eglGetError()) + "; ";
  } else {
    tried += "no surfaceless platform; ";
  }
#else
  tried += "no surfaceless platform in these EGL headers; ";
#endif
#ifdef EGL_EXT_platform_device
  if (hasExtension(clientExt, "EGL_EXT_platform_device")) {
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLDeviceEXT devices[16];
    EGLint count = 0;
    if (queryDevices && queryDevices(16, devices, &count)) {
      for (EGLint i = 0; i < count; ++i) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        EGLint major = 0, minor = 0;
        if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
          out.dpy = d;
          out.platform = "device";
          return out;
        }
      }
      tried += "device platform: " + std::to_string(count) + " device(s), none initialised";
    } else {
      tried += "device platform: no devices";
    }
  } else {
    tried += "no device platform";
  }
#else
  tried += "no device platform in these EGL headers";
#endif
  out.error = "no EGL display could be opened (" + tried + ")";
  return out;
#endif
}

// The result of the first call stays, failure included: a display that could not be opened is not
// tried again in this process. call_once makes the first use from several threads open it just
// once.
const Display& display() {
  static std::once_flag once;
  static Display d;
  std::call_once(once, [] { d = openDisplay(); });
  return d;
}

}  // namespace

bool checkCurrentContext(std::string* error, GlInfo* info) {
  const GLubyte* version = glGetString(GL_VERSION);
  // glGetString returns null when no context is current, so this test comes before the other GL
  // calls.
  if (!version) {
    setError(error, "no GL context is current on this thread");
    return false;
  }
  GlInfo gi;
  gi.version = reinterpret_cast<const char*>(version);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  gi.renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
  // An ES version string must start with this text. Desktop GL starts with the version number
  // instead and is refused here.
  if (gi.version.rfind("OpenGL ES ", 0) != 0) {
    setError(error, "the current context is not OpenGL ES: \"" + gi.version + "\"");
    return false;
  }
  glGetIntegerv(GL_MAJOR_VERSION, &gi.major);
  glGetIntegerv(GL_MINOR_VERSION, &gi.minor);
  if (gi.major < 3) {
    setError(error, "OpenGL ES 3.0 is needed, the current context is \"" + gi.version + "\"");
    return false;
  }
  // Written only on success; after a failure the caller's info is as it was.
  if (info) *info = gi;
  return true;
}

// Must run before the SDL window is created, since its pixel format is chosen from these values.
// It stops at the first refusal, and attributes set before that stay set.
bool requestSdlGlesAttributes(std::string* error) {
  const std::pair<SDL_GLattr, int> attrs[] = {
      {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
      {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
      {SDL_GL_CONTEXT_MINOR_VERSION, 0},
      {SDL_GL_RED_SIZE, 8},
      {SDL_GL_GREEN_SIZE, 8},
      {SDL_GL_BLUE_SIZE, 8},
      {SDL_GL_ALPHA_SIZE, 8},
      {SDL_GL_DEPTH_SIZE, 24},
      {SDL_GL_STENCIL_SIZE, 8},
      {SDL_GL_DOUBLEBUFFER, 1},
  };
  for (const auto& [attr, value] : attrs) {
    if (SDL_GL_SetAttribute(attr, value) != 0) {
      setError(error, std::string("SDL refused a GL attribute: ") + SDL_GetError());
      return false;
    }
  }
  return true;
}

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string* error) {
  // Rejected before any EGL work. The driver's own limit can be lower and is checked in
  // makeFramebuffer, once a context is current.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    setError(error, "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (1..16384)");
    return nullptr;
  }
  const Display& d = display();
  if (d.dpy == EGL_NO_DISPLAY) {
    setError(error, d.error);
    return nullptr;
  }
  // The bound API is state of the calling thread and decides what kind of context eglCreateContext
  // makes.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    setError(error, "EGL cannot bind the GL ES API: " + eglErrorName(eglGetError()));
    return nullptr;
  }
  const char* displayExt = eglQueryString(d.dpy, EGL_EXTENSIONS);
  // Needed because the context is made current with no surface at all; drawing goes to its own
  // framebuffer.
  if (!hasExtension(displayExt, "EGL_KHR_surfaceless_context")) {
    setError(error, "the EGL display (" + d.platform + ") lacks EGL_KHR_surfaceless_context");
    return nullptr;
  }
  // The surface type is named because EGL otherwise looks for configs that support windows, which
  // a display without a window system may not have.
  const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, with a count of 0, so both results are
  // tested.
  if (!eglChooseConfig(d.dpy, configAttrs, &config, 1, &count) || count == 0) {
    if (!hasExtension(displayExt, "EGL_KHR_no_config_context")) {
      setError(error, "the EGL display (" + d.platform + ") has no GL ES 3 config");
      return nullptr;
    }
    // The framebuffer brings its own colour and depth formats, so the context can do without a
    // config where the display allows it.
    config = EGL_NO_CONFIG_KHR;
  }
  const EGLint contextAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx = eglCreateContext(d.dpy, config, EGL_NO_CONTEXT, contextAttrs);
  if (ctx == EGL_NO_CONTEXT) {
    setError(error, "EGL could not create a GL ES 3.0 context: " + eglErrorName(eglGetError()));
    return nullptr;
  }
  // From here the object owns the context, so the early returns below destroy it through the
  // destructor.
  std::unique_ptr<OffscreenContext> out(new OffscreenContext());
  out->context_ = ctx;
  out->platform_ = d.platform;
  // Order matters: the version check and the framebuffer both make GL calls, which need this
  // context current.
  if (!out->makeCurrent(error)) return nullptr;
  if (!checkCurrentContext(error)) return nullptr;
  if (!out->makeFramebuffer(width, height, error)) return nullptr;
  return out;
}

OffscreenContext::~OffscreenContext() {
  const Display& d = display();
  if (!context_) return;
  // Framebuffer names belong to a context, so this one must be current before they are deleted.
  if (eglGetCurrentContext() != static_cast<EGLContext>(context_)) {
    eglMakeCurrent(d.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_));
  }
  destroyFramebuffer();
  // EGL puts off destroying a context while it is current, so it is released first. Afterwards the
  // thread has no current context, and a caller that uses another one must make it current again.
  eglMakeCurrent(d.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(d.dpy, static_cast<EGLContext>(context_));
}

bool OffscreenContext::makeCurrent(std::string* error) {
  const Display& d = display();
  if (!eglMakeCurrent(d.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
    setError(error, "EGL could not make the off-screen context current: " + eglErrorName(eglGetError()));
    return false;
  }
  if (framebuffer_) bindFramebuffer();
  return true;
}

void OffscreenContext::bindFramebuffer() const {
  if (framebuffer_) framebuffer_->bind();
}

std::unique_ptr<Framebuffer> Framebuffer::create(int width, int height, std::string* error) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    setError(error, "off-screen size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is outside the renderbuffer limit 1.." + std::to_string(maxSize));
    return nullptr;
  }
  std::unique_ptr<Framebuffer> out(new Framebuffer());
  glGenFramebuffers(1, &out->fbo_);
  glGenRenderbuffers(1, &out->colorRb_);
  glGenRenderbuffers(1, &out->depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, out->colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, out->depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, out->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, out->colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, out->depthRb_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    bindDefault();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", status);
    setError(error, std::string("the off-screen framebuffer is incomplete (status 0x") + buf + ")");
    return nullptr;
  }
  out->width_ = width;
  out->height_ = height;
  glViewport(0, 0, width, height);
  return out;
}

Framebuffer::~Framebuffer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

void Framebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void Framebuffer::bindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void Framebuffer::readPixels(std::vector<uint8_t>& out) const {
  bind();
  readFramebuffer(width_, height_, out);
}

bool OffscreenContext::makeFramebuffer(int width, int height, std::string* error) {
  framebuffer_ = Framebuffer::create(width, height, error);
  return framebuffer_ != nullptr;
}

void OffscreenContext::destroyFramebuffer() { framebuffer_.reset(); }

bool OffscreenContext::resize(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    setError(error, "off-screen size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (1..16384)");
    return false;
  }
  if (width == this->width() && height == this->height()) return true;
  destroyFramebuffer();
  return makeFramebuffer(width, height, error);
}

std::vector<uint8_t> OffscreenContext::readPixels() const {
  std::vector<uint8_t> out;
  readPixels(out);
  return out;
}

void OffscreenContext::readPixels(std::vector<uint8_t>& out) const {
  if (framebuffer_) framebuffer_->readPixels(out);
  else out.clear();
}

std::vector<uint8_t> readFramebuffer(int width, int height) {
  std::vector<uint8_t> out;
  readFramebuffer(width, height, out);
  return out;
}

// Reads the framebuffer bound now, from its lower left corner, and returns the rows top first. The
// vector is resized, so a caller that passes the same one again reuses its storage.
void readFramebuffer(int width, int height, std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0) {
    pixels.clear();
    return;
  }
  // Four bytes per pixel: 480 x 800 gives rows of 1920 bytes and 1536000 in all. Widened to size_t
  // before multiplying, so large sizes do not overflow int.
  const size_t row = static_cast<size_t>(width) * 4;
  pixels.resize(row * static_cast<size_t>(height));
  // No padding between rows, so row is the exact distance from one to the next. The setting stays
  // in the context afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one: flip in place, one row pair at a time.
  std::vector<uint8_t> spare(row);
  // Half the rows are enough, as each pass places two. With a height of 5, rows 0 and 4 swap, then
  // 1 and 3, and the middle row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = pixels.data() + static_cast<size_t>(y) * row;
    uint8_t* bottom = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(spare.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, spare.data(), row);
  }
}

}  // namespace engine::render
