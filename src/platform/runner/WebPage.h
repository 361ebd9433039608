// Opening a web page from a windowed run (the store-page button of the menus): only plain
// http and https addresses are handed to the desktop's browser, through SDL_OpenURL (no
// shell is involved); anything else is refused with a warning. Headless runs keep the scene
// manager's default, which only logs the address. Depends on SDL2 and the debug log.
#pragma once

#include <string_view>

namespace engine {

// "http://" or "https://" (in any case), a host, and no spaces or control characters anywhere.
bool isWebAddress(std::string_view url);
// Opens `url` in the browser when it is a web address; a warning otherwise or on failure.
void openWebPage(std::string_view url);

}  // namespace engine
