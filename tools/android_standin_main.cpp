// The desktop stand-in for SDL's Java activity (FOOTBALL_ANDROID_STANDIN, scripts/android-check):
// on a phone SDLActivity loads libmain.so and calls its SDL_main; here this `main` does, with
// the command line, so the game built as for Android (every __ANDROID__ branch taken) runs on
// this machine. No SDL header here: SDL_main.h would rename this `main` too.
extern "C" int SDL_main(int argc, char** argv);

int main(int argc, char** argv) { return SDL_main(argc, argv); }
