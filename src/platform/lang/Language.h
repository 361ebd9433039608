// The language of what the screens say: which one is in use, the ones the game speaks, and the
// translation of an English text into it. The game keeps its texts in English (the rules, the
// log and the tests read them so); the renderer translates each text when it shapes it.
// Standard library only; the catalogues are compiled into the program (Catalogues.h).
//
// Which language: the one set for the run (`--lang`), else the player's choice kept in the store
// under kLanguageKey, else the first of the system's preferred locales the game speaks, else
// English. Everything here runs on the main thread.
//
//   engine::setLanguage("de");          // the SETTINGS screen, after writing kLanguageKey
//   engine::tr("LEVEL CLEARED");        // "LEVEL GESCHAFFT" while German is in use
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The store key of the player's choice: a code of languages(), absent = follow the system.
inline constexpr const char* kLanguageKey = "settings/language";

struct LanguageInfo {
  std::string_view code;        // POSIX code as gettext writes it: "en", "pt_BR", "de"
  std::string_view nativeName;  // the language's name in itself: "Deutsch", "Português (Brasil)"
};

// Every language of the game, English first, then in a fixed order.
const std::vector<LanguageInfo>& languages();

// Whether `code` is one of languages() exactly.
bool isLanguage(std::string_view code);

// The language of the game that best answers a locale name ("pt-BR", "de_AT.UTF-8", "ru"):
// the exact code, else the language alone ("pt" speaks pt_BR); "" when the game speaks none.
std::string matchLocale(std::string_view locale);

// The system's preferred locales, best first (the runner asks the platform at start-up).
void setSystemLocales(std::vector<std::string> locales);

// Uses `code` from now on; "" follows the system's locales. False for a code the game does not
// speak: the screens then use English.
bool setLanguage(std::string_view code);

// The code in use now ("en" unless something else was set or the system asks for it).
std::string_view currentLanguage();

// `english` in the language in use: the catalogue's text for it, or for its pattern with the
// numbers taken out ("NEXT +400" is looked up as "NEXT +{0}", the numbers put back where the
// translation places them); `english` itself when the catalogue has neither.
std::string tr(std::string_view english);

// Whether the catalogue of the language in use holds `english` or its pattern (so tr() says it
// in that language, even where the words are the same: "OK"); true for English.
bool translates(std::string_view english);

// Marks an English text the screens show so that scripts/extract-messages puts it in the
// catalogues; returns it as it is (the game keeps its texts in English).
constexpr const char* shown(const char* english) { return english; }

// `pattern` with its placeholders ({0}, {1}..., {name}) filled by `values` in the order the
// placeholders appear: fill("NEXT +{0}", {"400"}) is "NEXT +400".
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace engine
