// Shared libraries opened on first use (see SharedLibrary.h), through SDL's object loader.
#include "platform/files/SharedLibrary.h"

#include <SDL_loadso.h>
#include <SDL_error.h>

namespace engine {

std::string sdlLibraryFile(const std::string& name) {
#if defined(__ANDROID__)
  return "lib" + name + ".so";
#elif defined(_WIN32)
  return name + ".dll";
#elif defined(__APPLE__)
  return "lib" + name + "-2.0.0.dylib";
#else
  return "lib" + name + "-2.0.so.0";
#endif
}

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

}  // namespace engine
