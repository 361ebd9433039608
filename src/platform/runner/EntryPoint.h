// The executable's entry point on every platform. Include it in the file that defines `main`.
// On the desktop it does nothing. On Android, SDL's Java activity starts the native code by
// calling `SDL_main` in libmain.so: this header declares that function with C linkage and names
// `main` so, as SDL's own SDL_main.h does, without the game code seeing an SDL header.
#pragma once

#if defined(__ANDROID__)
extern "C" int SDL_main(int argc, char** argv);
#define main SDL_main
#endif
