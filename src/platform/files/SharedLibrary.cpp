// Shared libraries opened on first use (see SharedLibrary.h), through SDL's object loader; in
// the browser build, where SDL2_mixer and SDL2_ttf are linked statically, the same look-ups
// are answered from a table of the linked functions.
#include "platform/files/SharedLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#if defined(__EMSCRIPTEN__)
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>
#endif

namespace engine {

std::string sdlLibraryFile(const std::string& name) {
#if defined(__ANDROID__)
  return "lib" + name + ".so";
#elif defined(_WIN32)
  return name + ".dll";
#elif defined(__APPLE__)
  return "lib" + name + "-2.0.0.dylib";
#elif defined(__EMSCRIPTEN__)
  return name;  // a name of the table below
#else
  return "lib" + name + "-2.0.so.0";
#endif
}

#if defined(__EMSCRIPTEN__)

namespace {

struct Linked {
  const char* library;
  const char* symbol;
  void* address;
};

// Every function the engine looks up (AudioDevice.cpp, TextRaster.cpp), linked in.
#define FOOTBALL_LINKED(library, name) \
  Linked { library, #name, reinterpret_cast<void*>(&name) }
const Linked kLinked[] = {
    FOOTBALL_LINKED("SDL2_mixer", Mix_OpenAudio),
    FOOTBALL_LINKED("SDL2_mixer", Mix_CloseAudio),
    FOOTBALL_LINKED("SDL2_mixer", Mix_QuerySpec),
    FOOTBALL_LINKED("SDL2_mixer", Mix_AllocateChannels),
    FOOTBALL_LINKED("SDL2_mixer", Mix_Volume),
    FOOTBALL_LINKED("SDL2_mixer", Mix_HaltChannel),
    FOOTBALL_LINKED("SDL2_mixer", Mix_FreeChunk),
    FOOTBALL_LINKED("SDL2_mixer", Mix_QuickLoad_RAW),
    FOOTBALL_LINKED("SDL2_mixer", Mix_Playing),
    FOOTBALL_LINKED("SDL2_mixer", Mix_PlayChannelTimed),
    FOOTBALL_LINKED("SDL2_mixer", Mix_Pause),
    FOOTBALL_LINKED("SDL2_mixer", Mix_Resume),
    FOOTBALL_LINKED("SDL2_ttf", TTF_Init),
    FOOTBALL_LINKED("SDL2_ttf", TTF_Quit),
    FOOTBALL_LINKED("SDL2_ttf", TTF_OpenFontRW),
    FOOTBALL_LINKED("SDL2_ttf", TTF_CloseFont),
    FOOTBALL_LINKED("SDL2_ttf", TTF_FontLineSkip),
    FOOTBALL_LINKED("SDL2_ttf", TTF_SetFontWrappedAlign),
    FOOTBALL_LINKED("SDL2_ttf", TTF_RenderUTF8_Blended_Wrapped),
};
#undef FOOTBALL_LINKED

}  // namespace

SharedLibrary::SharedLibrary(const char* name) : name_(name) {
  for (const Linked& l : kLinked) {
    if (name_ == l.library) handle_ = const_cast<Linked*>(&l);
  }
  if (!handle_) error_ = "cannot load " + name_ + " (not linked into this build)";
}

void* SharedLibrary::address(const char* symbol) {
  if (!handle_) return nullptr;
  for (const Linked& l : kLinked) {
    if (name_ == l.library && std::strcmp(symbol, l.symbol) == 0) return l.address;
  }
  error_ = name_ + " has no " + symbol;
  return nullptr;
}

#else

SharedLibrary::SharedLibrary(const char* name) : name_(name) {
  handle_ = SDL_LoadObject(name);
  if (!handle_) error_ = "cannot load " + name_ + " (" + SDL_GetError() + ")";
}

void* SharedLibrary::address(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = SDL_LoadFunction(handle_, symbol);
  if (!found) error_ = name_ + " has no " + symbol;
  return found;
}

#endif

}  // namespace engine
