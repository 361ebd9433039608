// The language in use and the translation of texts (see Language.h).
#include "platform/lang/Language.h"

#include <cstdio>
#include <map>
#include <memory>

#include "platform/lang/Catalogues.h"
#include "platform/lang/MoFile.h"
#include "platform/lang/TextPattern.h"

namespace engine {

namespace {

const std::vector<LanguageInfo> kLanguages = {
    {"en", "English"},  {"es", "Español"}, {"pt_BR", "Português (Brasil)"}, {"fr", "Français"}, {"de", "Deutsch"},
    {"it", "Italiano"}, {"tr", "Türkçe"},  {"id", "Bahasa Indonesia"},      {"ru", "Русский"},
};

// The catalogue's context of the thousands separator ("1,000" is "1.000" in German).
constexpr std::string_view kThousandsKey = "number\x04,";

struct Catalogue {
  lang::Messages messages;
  std::vector<std::string> namedPatterns;  // the msgids with a named placeholder
  std::string thousands = ",";
};

struct State {
  std::vector<std::string> systemLocales;
  std::string chosen;  // "" = follow the system
  std::string current = "en";
  std::map<std::string, std::unique_ptr<Catalogue>> loaded;
  const Catalogue* catalogue = nullptr;  // of `current`; null for English
};

State& state() {
  static State s;
  return s;
}

const Catalogue* load(const std::string& code) {
  State& s = state();
  if (auto it = s.loaded.find(code); it != s.loaded.end()) return it->second.get();
  auto c = std::make_unique<Catalogue>();
  for (const auto& e : lang::embeddedCatalogues()) {
    if (e.code != code) continue;
    std::string error;
    if (auto m = lang::readMo(e.bytes, &error)) c->messages = std::move(*m);
    else std::fprintf(stderr, "language: the %s catalogue cannot be read: %s\n", code.c_str(), error.c_str());
  }
  for (const auto& [id, text] : c->messages) {
    if (id.find('\x04') == std::string::npos && lang::hasNamed(id)) c->namedPatterns.push_back(id);
  }
  if (auto it = c->messages.find(kThousandsKey); it != c->messages.end()) c->thousands = it->second;
  return (s.loaded[code] = std::move(c)).get();
}

void use(const std::string& code) {
  State& s = state();
  s.current = code;
  s.catalogue = code == "en" ? nullptr : load(code);
}

// The language the system asks for: its first preferred locale the game speaks, else English.
std::string systemLanguage() {
  for (const std::string& locale : state().systemLocales) {
    if (std::string code = matchLocale(locale); !code.empty()) return code;
  }
  return "en";
}

}  // namespace

const std::vector<LanguageInfo>& languages() { return kLanguages; }

bool isLanguage(std::string_view code) {
  for (const auto& l : kLanguages) {
    if (l.code == code) return true;
  }
  return false;
}

std::string matchLocale(std::string_view locale) {
  // "de_AT.UTF-8@euro" -> language "de", territory "AT"; "pt-BR" the same with a dash.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t sep = locale.find_first_of("_-");
  const std::string language(locale.substr(0, sep));
  const std::string territory(sep == std::string_view::npos ? "" : locale.substr(sep + 1));
  if (language.empty() || language == "C" || language == "POSIX") return "";
  if (!territory.empty() && isLanguage(language + "_" + territory)) return language + "_" + territory;
  if (isLanguage(language)) return language;
  // A language the game speaks only in one territory's form ("pt" is spoken as pt_BR).
  for (const auto& l : kLanguages) {
    if (l.code.substr(0, l.code.find('_')) == language) return std::string(l.code);
  }
  return "";
}

void setSystemLocales(std::vector<std::string> locales) {
  State& s = state();
  s.systemLocales = std::move(locales);
  if (s.chosen.empty()) use(systemLanguage());
}

bool setLanguage(std::string_view code) {
  State& s = state();
  if (code.empty()) {
    s.chosen.clear();
    use(systemLanguage());
    return true;
  }
  if (!isLanguage(code)) {
    s.chosen = "en";
    use("en");
    return false;
  }
  s.chosen = std::string(code);
  use(s.chosen);
  return true;
}

bool translates(std::string_view english) {
  const Catalogue* c = state().catalogue;
  if (!c || c->messages.count(english)) return true;
  if (c->messages.count(lang::takeNumbers(english).pattern)) return true;
  for (const std::string& pattern : c->namedPatterns) {
    if (lang::matchNamed(pattern, english)) return true;
  }
  return false;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size();) {
    const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    if (close != std::string_view::npos && next != values.end() &&
        !lang::placeholders(pattern.substr(i, close + 1 - i)).empty()) {
      out += *next++;
      i = close + 1;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string_view currentLanguage() { return state().current; }

std::string tr(std::string_view english) {
  const Catalogue* c = state().catalogue;
  if (!c || english.empty()) return std::string(english);
  if (auto it = c->messages.find(english); it != c->messages.end()) return it->second;
  const lang::Numbered numbered = lang::takeNumbers(english);
  if (!numbered.numbers.empty()) {
    if (auto it = c->messages.find(numbered.pattern); it != c->messages.end())
      return lang::fillIn(it->second, numbered.numbers, {}, c->thousands);
  }
  for (const std::string& pattern : c->namedPatterns) {
    if (auto named = lang::matchNamed(pattern, english)) return lang::fillIn(c->messages.at(pattern), {}, *named);
  }
  // A text the catalogue does not hold still writes its numbers the language's way.
  if (english.find(',') != std::string_view::npos && !numbered.numbers.empty())
    return lang::fillIn(numbered.pattern, numbered.numbers, {}, c->thousands);
  return std::string(english);
}

}  // namespace engine
