// SDL2 loaded when the game first calls it, on desktops: the SDL functions the engine uses are
// defined here, each finding its namesake in the library on its first call and passing the
// call on. A headless run that draws nothing calls none of them (its files are read with the
// standard library), so it does not load SDL2 or the sound, window-system and input libraries
// that the system's SDL2 links, which were the largest part of every start.
//
// The definitions match SDL's own declarations (its headers are included), so a change of a
// signature does not compile. A library that cannot be loaded, or lacks a function, is a fatal
// error (the game's package depends on it): one line on stderr and exit code 3. On Android the
// app's activity loads SDL2 before the game, which links it, and the browser build links it
// statically: this file is not built there.
// Depends on SDL2's headers and the system's dynamic loader (dlopen).
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

[[noreturn]] void fail(const char* what) {
  std::fflush(stdout);
  std::fprintf(stderr, "error: %s\n", what);
  std::fflush(stderr);
  std::_Exit(3);
}

void* sdlLibrary() {
  static void* const library = [] {
    void* handle = ::dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) fail(::dlerror());
    return handle;
  }();
  return library;
}

template <class F>
F real(const char* name) {
  void* found = ::dlsym(sdlLibrary(), name);
  if (!found) fail(::dlerror());
  return reinterpret_cast<F>(found);
}

}  // namespace

// Defines `name` with SDL's parameters, calling the library's own `name` (found once).
#define FOOTBALL_SDL_FORWARD(Result, name, params, args)  \
  extern "C" Result name params {                         \
    static const auto f = real<decltype(&::name)>(#name); \
    return f args;                                        \
  }

FOOTBALL_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags))
FOOTBALL_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FOOTBALL_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FOOTBALL_SDL_FORWARD(void, SDL_Quit, (void), ())
FOOTBALL_SDL_FORWARD(const char*, SDL_GetError, (void), ())
FOOTBALL_SDL_FORWARD(void, SDL_ClearError, (void), ())
FOOTBALL_SDL_FORWARD(void, SDL_free, (void* mem), (mem))
FOOTBALL_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
FOOTBALL_SDL_FORWARD(char*, SDL_GetBasePath, (void), ())
FOOTBALL_SDL_FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
FOOTBALL_SDL_FORWARD(int, SDL_OpenURL, (const char* url), (url))
FOOTBALL_SDL_FORWARD(void*, SDL_LoadObject, (const char* sofile), (sofile))
FOOTBALL_SDL_FORWARD(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
// Files and memory streams.
FOOTBALL_SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
FOOTBALL_SDL_FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
FOOTBALL_SDL_FORWARD(Sint64, SDL_RWsize, (SDL_RWops * context), (context))
FOOTBALL_SDL_FORWARD(size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum),
                     (context, ptr, size, maxnum))
FOOTBALL_SDL_FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
// Audio conversion.
FOOTBALL_SDL_FORWARD(int, SDL_BuildAudioCVT,
                     (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                      SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
                     (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
FOOTBALL_SDL_FORWARD(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
// Surfaces.
FOOTBALL_SDL_FORWARD(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags),
                     (src, pixel_format, flags))
FOOTBALL_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
FOOTBALL_SDL_FORWARD(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
FOOTBALL_SDL_FORWARD(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
FOOTBALL_SDL_FORWARD(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
FOOTBALL_SDL_FORWARD(Uint32, SDL_MapRGB, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b))
// Windows, their GL contexts and events.
FOOTBALL_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                     (title, x, y, w, h, flags))
FOOTBALL_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
FOOTBALL_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FOOTBALL_SDL_FORWARD(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))
FOOTBALL_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
FOOTBALL_SDL_FORWARD(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
FOOTBALL_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
FOOTBALL_SDL_FORWARD(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
FOOTBALL_SDL_FORWARD(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
FOOTBALL_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
FOOTBALL_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
FOOTBALL_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
FOOTBALL_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
FOOTBALL_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
FOOTBALL_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
FOOTBALL_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FOOTBALL_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
FOOTBALL_SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
// Haptics (the rumble of a window run, SdlRumble.cpp).
FOOTBALL_SDL_FORWARD(int, SDL_NumHaptics, (void), ())
FOOTBALL_SDL_FORWARD(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
FOOTBALL_SDL_FORWARD(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
FOOTBALL_SDL_FORWARD(int, SDL_HapticRumbleSupported, (SDL_Haptic * haptic), (haptic))
FOOTBALL_SDL_FORWARD(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
FOOTBALL_SDL_FORWARD(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length), (haptic, strength, length))

#undef FOOTBALL_SDL_FORWARD

#endif  // !__ANDROID__ && !__EMSCRIPTEN__
