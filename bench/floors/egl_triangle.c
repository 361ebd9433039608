/* The floor of a headless frame: a surfaceless EGL display (as the game's off-screen context
 * opens it), a GL ES 3.0 context, a 480 x 800 framebuffer, one triangle drawn and read back.
 * It prints the milestone "first triangle" once the pixels are read and checks the centre
 * pixel (exit 1 if the triangle is not there). Depends on EGL and GLES 3. */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stdlib.h>

#include "floor_common.h"

enum { kW = 480, kH = 800 };

int main(void) {
  PFNEGLGETPLATFORMDISPLAYEXTPROC getDisplay =
      (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
  EGLDisplay dpy;
  EGLint major, minor, count = 0;
  EGLConfig config = NULL;
  static const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_NONE};
  static const EGLint contextAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx;
  GLuint fbo, rb[2], program;
  unsigned char* pixels;
  int ok;

  if (!getDisplay) return fprintf(stderr, "no eglGetPlatformDisplayEXT\n"), 1;
  dpy = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) return fprintf(stderr, "no EGL display\n"), 1;
  eglBindAPI(EGL_OPENGL_ES_API);
  if (!eglChooseConfig(dpy, configAttrs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
  ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttrs);
  if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
    return fprintf(stderr, "no GL ES 3 context\n"), 1;

  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(2, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);

  program = floor_setup();
  if (!program) return fprintf(stderr, "the triangle's program does not link\n"), 1;
  floor_draw(program, kW, kH);
  pixels = malloc((size_t)kW * kH * 4);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  floor_mark("first triangle");
  ok = pixels[(kH / 2 * kW + kW / 2) * 4] == 255;
  free(pixels);
  eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(dpy, ctx);
  if (!ok) return fprintf(stderr, "the triangle is not in the picture\n"), 1;
  return 0;
}
