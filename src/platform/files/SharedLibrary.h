// A shared library opened when first needed rather than linked, for the libraries only some
// runs use (the sound mixer, the font rasterizer): a run that never needs one does not pay for
// loading it and everything it links. Depends on the standard library and, in the .cpp only,
// SDL2's object loader (SDL_LoadObject, which also works on Android).
//
// Contract:
//  - SharedLibrary(name) opens the library by its file name (found as the system's loader finds
//    libraries); loaded() says whether it did, error() why not.
//  - find(symbol, out) sets the function pointer `out` to the library's `symbol`; false (and
//    `out` null, the reason in error()) when the library is not loaded or lacks it.
//  - The library stays loaded for the rest of the process: what was made with it (sound
//    chunks, fonts) may be released at any time before the exit.
#pragma once

#include <string>

namespace engine {

// The file name of SDL's companion library `name` (e.g. "SDL2_mixer") on this platform, as its
// packages install it: libSDL2_mixer-2.0.so.0 on Linux, libSDL2_mixer.so in an Android app.
std::string sdlLibraryFile(const std::string& name);

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* name);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  template <class F>
  bool find(const char* symbol, F& out) {
    out = reinterpret_cast<F>(address(symbol));
    return out != nullptr;
  }

 private:
  void* address(const char* symbol);

  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
