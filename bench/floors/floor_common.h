/* What both floor programs share: the triangle's shaders and the milestone line that
 * scripts/perf-start and scripts/perf-memory read (the same form as the game's
 * --startup-times lines). Plain C and GLES 3. */
#ifndef FLOOR_COMMON_H
#define FLOOR_COMMON_H

#include <GLES3/gl3.h>
#include <stdio.h>
#include <time.h>

static const char* const kFloorVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec2 aPos;\n"
    "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
static const char* const kFloorFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n";

/* Prints "startup: NAME at 0.0 ms (steady clock S s)" on stderr: the scripts count from the
 * moment they started the process, so only the steady clock matters. */
static void floor_mark(const char* name) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(stderr, "startup: %s at 0.0 ms (steady clock %.6f s)\n", name, (double)t.tv_sec + (double)t.tv_nsec * 1e-9);
  fflush(stderr);
}

/* Builds the one program and a buffer with the triangle; returns the program, 0 on failure. */
static GLuint floor_setup(void) {
  static const float tri[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER), p, buf, vao;
  GLint ok = 0;
  glShaderSource(vs, 1, &kFloorVertex, NULL);
  glCompileShader(vs);
  glShaderSource(fs, 1, &kFloorFragment, NULL);
  glCompileShader(fs);
  p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) return 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &buf);
  glBindBuffer(GL_ARRAY_BUFFER, buf);
  glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, NULL);
  return p;
}

static void floor_draw(GLuint program, int w, int h) {
  glViewport(0, 0, w, h);
  glClearColor(0.0f, 0.2f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

#endif
