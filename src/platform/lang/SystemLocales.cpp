// The system's preferred locales (see SystemLocales.h).
#include "platform/lang/SystemLocales.h"

#include <cstdlib>
#include <string_view>

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
#include <SDL.h>
#endif

namespace engine::lang {

std::vector<std::string> localesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                const char* lang) {
  const auto set = [](const char* v) { return v && *v; };
  const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : nullptr;
  const auto isPlain = [](std::string_view l) { return l == "C" || l == "POSIX" || l.rfind("C.", 0) == 0; };
  std::vector<std::string> out;
  if (!locale || isPlain(locale)) return out;
  if (set(language)) {
    std::string_view list(language);
    while (!list.empty()) {
      const size_t colon = list.find(':');
      if (std::string_view one = list.substr(0, colon); !one.empty() && !isPlain(one)) out.emplace_back(one);
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  out.emplace_back(locale);
  return out;
}

std::vector<std::string> systemLocales() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l) {
      out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    }
    SDL_free(list);
  }
  return out;
#else
  return localesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
#endif
}

}  // namespace engine::lang
