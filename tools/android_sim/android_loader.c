/* What SDL's Java activity does with the game's native library, on this machine
 * (scripts/android-check): load libmain.so, find SDL_main by name and call it with the
 * command line that follows.  Usage: android_loader LIBMAIN.so [game arguments...] */
#include <dlfcn.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: android_loader LIBMAIN.so [arguments...]\n");
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "android_loader: %s\n", dlerror());
    return 2;
  }
  int (*sdlMain)(int, char**) = (int (*)(int, char**))dlsym(lib, "SDL_main");
  if (!sdlMain) {
    fprintf(stderr, "android_loader: %s defines no SDL_main\n", argv[1]);
    return 2;
  }
  argv[1] = "football"; /* the program name the game sees, as SDL passes "app_process" */
  return sdlMain(argc - 1, argv + 1);
}
