/* The floor of a window: an SDL2 window of 480 x 800 with a GL ES 3.0 context that draws one
 * triangle a frame at 60 Hz (vsync, else a 16 ms wait) until the time given as its only
 * argument (seconds, default 5) has passed or the window is closed. It prints the milestone
 * "first triangle" after the first frame is presented. Depends on SDL2 and GLES 3. */
#include <SDL.h>
#include <stdlib.h>

#include "floor_common.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? atof(argv[1]) : 5.0;
  SDL_Window* window;
  SDL_GLContext ctx;
  GLuint program;
  Uint64 start, now;
  int first = 1, running = 1;

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fprintf(stderr, "SDL: %s\n", SDL_GetError()), 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 480, 800, SDL_WINDOW_OPENGL);
  if (!window) return fprintf(stderr, "SDL window: %s\n", SDL_GetError()), 1;
  ctx = SDL_GL_CreateContext(window);
  if (!ctx) return fprintf(stderr, "GL ES 3 context: %s\n", SDL_GetError()), 1;
  SDL_GL_SetSwapInterval(1);
  program = floor_setup();
  if (!program) return fprintf(stderr, "the triangle's program does not link\n"), 1;

  start = SDL_GetPerformanceCounter();
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = 0;
    floor_draw(program, 480, 800);
    SDL_GL_SwapWindow(window);
    if (first) {
      glFinish();
      floor_mark("first triangle");
      first = 0;
    }
    now = SDL_GetPerformanceCounter();
    if ((double)(now - start) / (double)SDL_GetPerformanceFrequency() >= seconds) running = 0;
    SDL_Delay(16);
  }
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
