// Opening a web page (see WebPage.h). Depends on SDL2 and the debug log.
#include "platform/runner/WebPage.h"

#include <cctype>
#include <string>

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {

// Vets an address by its text alone and hands it to SDL only when it passes. openWebPage runs the
// check first, so a refused address never reaches SDL_OpenURL. Refusal and SDL failure both end in
// a logged warning, with no result for the caller.
bool isWebAddress(std::string_view url) {
  // The scheme, in any case.
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  std::string_view rest;
  if (startsWith("http://")) rest = url.substr(7);
  else if (startsWith("https://")) rest = url.substr(8);
  else return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;  // no host
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

void openWebPage(std::string_view url) {
  // SDL takes a null-terminated string, which a string_view need not be.
  const std::string address(url);
  if (!isWebAddress(url)) {
    warn("open web page: '" + address + "' is not an http or https address; not opened");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) warn("open web page: " + address + ": " + SDL_GetError());
}

}  // namespace engine
