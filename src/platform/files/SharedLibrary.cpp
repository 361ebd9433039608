// Shared libraries opened on first use (see SharedLibrary.h), through SDL's object loader.
#include "platform/files/SharedLibrary.h"

#include <SDL_loadso.h>
#include <SDL_error.h>

namespace engine {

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
