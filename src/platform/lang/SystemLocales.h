// The locales the system prefers, best first: what the screens follow until the player chooses a
// language. On Linux desktops the environment (LANGUAGE, a list; then LC_ALL, LC_MESSAGES,
// LANG), read here without loading SDL; in the browser the page's navigator.languages and on a
// phone the device's list, both through SDL_GetPreferredLocales.
#pragma once

#include <string>
#include <vector>

namespace engine::lang {

std::vector<std::string> systemLocales();

// The locales named by the environment's values, best first ("de_DE.UTF-8", "fr:en"): LANGUAGE's
// list counts only when a locale is set at all (as gettext reads it), "C" and "POSIX" are none.
std::vector<std::string> localesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                const char* lang);

}  // namespace engine::lang
