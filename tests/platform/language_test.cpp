// The screens' language: the .mo reader, the patterns of composed texts, which language a locale
// asks for, and the translation of texts with the catalogues built into the game.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/lang/Language.h"
#include "platform/lang/MoFile.h"
#include "platform/lang/SystemLocales.h"
#include "platform/lang/TextPattern.h"

namespace {

using engine::lang::Named;

// A .mo image of `pairs` as msgfmt lays it out, in little or big byte order.
std::string moImage(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian) {
  std::string out;
  const auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
  };
  const uint32_t n = static_cast<uint32_t>(pairs.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t at = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  std::vector<std::pair<uint32_t, uint32_t>> ids, texts;
  for (const auto& [id, text] : pairs) {
    ids.emplace_back(static_cast<uint32_t>(id.size()), at + static_cast<uint32_t>(strings.size()));
    strings += id + '\0';
  }
  for (const auto& [id, text] : pairs) {
    texts.emplace_back(static_cast<uint32_t>(text.size()), at + static_cast<uint32_t>(strings.size()));
    strings += text + '\0';
  }
  for (auto [len, off] : ids) word(len), word(off);
  for (auto [len, off] : texts) word(len), word(off);
  return out + strings;
}

TEST(MoFile, ReadsThePairsInEitherByteOrderAndLeavesOutTheHeader) {
  const std::vector<std::pair<std::string, std::string>> pairs = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                                  {"GOAL!", "TOR!"},
                                                                  {"number\x04,", "."},
                                                                  {"coin\0coins", "Münze\0Münzen"}};
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    std::string error;
    const auto m = engine::lang::readMo(moImage(pairs, big), &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->size(), 3u);
    EXPECT_EQ(m->at("GOAL!"), "TOR!");
    EXPECT_EQ(m->at(std::string("number\x04,")), ".");
    EXPECT_EQ(m->at("coin"), "Münze");  // a plural entry keeps its singular pair
    EXPECT_FALSE(m->count(""));
  }
}

TEST(MoFile, RefusesBytesThatAreNotACatalogue) {
  std::string good = moImage({{"GOAL!", "TOR!"}}, false);
  std::string wrongMagic = good;
  wrongMagic[0] = 'x';
  std::string revision = good;
  revision[6] = 2;  // major revision 2
  std::string outside = good;
  outside[28 + 4] = static_cast<char>(0xF0);  // the first string's offset past the end
  for (const auto& [bytes, why] : std::vector<std::pair<std::string, std::string>>{{"", "too short"},
                                                                                   {wrongMagic, "magic"},
                                                                                   {revision, "revision"},
                                                                                   {good.substr(0, 18), "cut short"},
                                                                                   {outside, "outside"}}) {
    std::string error;
    EXPECT_FALSE(engine::lang::readMo(bytes, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(TextPattern, TakesNumbersOutAsNumberedPlaceholders) {
  struct Case {
    const char* text;
    const char* pattern;
    std::vector<std::string> numbers;
  };
  for (const Case& c : std::vector<Case>{
           {"NEXT +400", "NEXT +{0}", {"400"}},
           {"LEVELS 1 - 15", "LEVELS {0} - {1}", {"1", "15"}},
           {"1,000 coins", "{0} coins", {"1,000"}},
           {"25,000", "{0}", {"25,000"}},
           {"1,00 and 12,3456", "{0},{1} and {2},{3}", {"1", "00", "12", "3456"}},  // not thousands groups
           {"F11 or Alt+Enter", "F11 or Alt+Enter", {}},                            // a key's name
           {"GOAL!", "GOAL!", {}},
           {"", "", {}},
       }) {
    const engine::lang::Numbered n = engine::lang::takeNumbers(c.text);
    EXPECT_EQ(n.pattern, c.pattern) << c.text;
    EXPECT_EQ(n.numbers, c.numbers) << c.text;
  }
}

TEST(TextPattern, MatchesNamedPlaceholdersAndFillsThemInAnyOrder) {
  const auto m = engine::lang::matchNamed("Saved in {folder}", "Saved in Pictures");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, (Named{{"folder", "Pictures"}}));
  EXPECT_FALSE(engine::lang::matchNamed("Saved in {folder}", "Saved in "));  // a value has a character at least
  EXPECT_FALSE(engine::lang::matchNamed("Saved in {folder}", "Kept in Pictures"));
  const auto two = engine::lang::matchNamed("{a} beats {b}!", "Rusko beats Belto!");
  ASSERT_TRUE(two);
  EXPECT_EQ(engine::lang::fillIn("{b} loses to {a}!", {}, *two), "Belto loses to Rusko!");
  EXPECT_EQ(engine::lang::fillIn("{1} / {0}", {"1,000", "3"}, {}, "."), "3 / 1.000");
  EXPECT_EQ(engine::lang::fillIn("{2} {x}", {"1"}, {}), "{2} {x}");  // no value: left as written
  EXPECT_EQ(engine::lang::placeholders("{1} of {0}: {name}"), (std::vector<std::string>{"{0}", "{1}", "{name}"}));
  EXPECT_TRUE(engine::lang::hasNamed("Saved in {folder}"));
  EXPECT_FALSE(engine::lang::hasNamed("NEXT +{0}"));
}

TEST(Language, ALocaleNamesTheLanguageTheGameSpeaksForIt) {
  for (const auto& [locale, code] : std::vector<std::pair<std::string, std::string>>{{"de", "de"},
                                                                                     {"de_AT.UTF-8", "de"},
                                                                                     {"pt-BR", "pt_BR"},
                                                                                     {"pt_PT", "pt_BR"},
                                                                                     {"pt", "pt_BR"},
                                                                                     {"ru_RU.UTF-8@euro", "ru"},
                                                                                     {"tr_TR", "tr"},
                                                                                     {"id_ID", "id"},
                                                                                     {"en_GB", "en"},
                                                                                     {"C", ""},
                                                                                     {"POSIX", ""},
                                                                                     {"ja_JP", ""},
                                                                                     {"", ""}}) {
    EXPECT_EQ(engine::matchLocale(locale), code) << locale;
  }
}

TEST(Language, TheEnvironmentListsTheLocalesAsGettextReadsThem) {
  using engine::lang::localesFromEnvironment;
  using V = std::vector<std::string>;
  EXPECT_EQ(localesFromEnvironment(nullptr, nullptr, nullptr, "de_DE.UTF-8"), V{"de_DE.UTF-8"});
  EXPECT_EQ(localesFromEnvironment("fr:es", nullptr, nullptr, "de_DE.UTF-8"), (V{"fr", "es", "de_DE.UTF-8"}));
  EXPECT_EQ(localesFromEnvironment("fr", "it_IT", "es_ES", "de_DE"), (V{"fr", "it_IT"}));  // LC_ALL before the rest
  EXPECT_EQ(localesFromEnvironment("fr", nullptr, nullptr, "C.UTF-8"), V{});               // no locale set: LANGUAGE is not read
  EXPECT_EQ(localesFromEnvironment(nullptr, "", "", ""), V{});
}

class Translation : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::setSystemLocales({});
    engine::setLanguage("");
  }
};

TEST_F(Translation, TextsAreLookedUpWholeOrAsPatterns) {
  ASSERT_TRUE(engine::setLanguage("de"));
  EXPECT_EQ(engine::currentLanguage(), "de");
  EXPECT_EQ(engine::tr("LEVEL CLEARED"), "LEVEL GESCHAFFT");
  EXPECT_EQ(engine::tr("NEXT +400"), "WEITER +400");
  EXPECT_EQ(engine::tr("1,000 coins"), "1.000 Münzen");  // the language's thousands separator
  EXPECT_EQ(engine::tr("25,000"), "25.000");             // also in a text that is only a number
  EXPECT_EQ(engine::tr("Saved in Pictures"), "Gespeichert in Pictures");
  EXPECT_EQ(engine::tr("Race your rival to 19"), "Erreiche 19 vor deinem Gegner");
  EXPECT_EQ(engine::tr("Nothing like this is in the catalogue"), "Nothing like this is in the catalogue");
  ASSERT_TRUE(engine::setLanguage("tr"));
  EXPECT_EQ(engine::tr("Score 5 goals before 3 saves"), "3 kurtarıştan önce 5 gol at");  // the numbers reordered
  ASSERT_TRUE(engine::setLanguage("en"));
  EXPECT_EQ(engine::tr("1,000 coins"), "1,000 coins");
}

TEST_F(Translation, TheSystemIsFollowedUntilALanguageIsChosenAndAnUnknownCodeIsEnglish) {
  engine::setSystemLocales({"ja_JP", "fr_CA.UTF-8", "de"});
  EXPECT_EQ(engine::currentLanguage(), "fr");  // the first the game speaks
  ASSERT_TRUE(engine::setLanguage("it"));
  engine::setSystemLocales({"ru_RU"});
  EXPECT_EQ(engine::currentLanguage(), "it");  // a choice holds whatever the system says
  EXPECT_FALSE(engine::setLanguage("xx"));
  EXPECT_EQ(engine::currentLanguage(), "en");
  EXPECT_EQ(engine::tr("GOAL!"), "GOAL!");
  ASSERT_TRUE(engine::setLanguage(""));
  EXPECT_EQ(engine::currentLanguage(), "ru");
  engine::setSystemLocales({"ja_JP"});
  EXPECT_EQ(engine::currentLanguage(), "en");
}

TEST(Language, EveryLanguageHasANativeNameAndACatalogueButEnglish) {
  ASSERT_EQ(engine::languages().size(), 9u);
  EXPECT_EQ(engine::languages().front().code, "en");
  for (const engine::LanguageInfo& l : engine::languages()) {
    EXPECT_FALSE(l.nativeName.empty()) << l.code;
    if (l.code == "en") continue;
    ASSERT_TRUE(engine::setLanguage(l.code));
    EXPECT_NE(engine::tr("GOAL!"), "GOAL!") << l.code << " has no catalogue in the build";
  }
  engine::setLanguage("");
}

TEST(Language, FillPutsTheValuesInTheOrderOfThePlaceholders) {
  EXPECT_EQ(engine::fill("NEXT +{0}", {"400"}), "NEXT +400");
  EXPECT_EQ(engine::fill("YOU {0}   OPPONENT {1}", {"2", "3"}), "YOU 2   OPPONENT 3");
  EXPECT_EQ(engine::fill("Saved in {folder}", {"Pictures"}), "Saved in Pictures");
  EXPECT_EQ(engine::fill("{0} and {1}", {"a"}), "a and {1}");  // more placeholders than values
  EXPECT_EQ(engine::fill("{ not one }", {"a"}), "{ not one }");
}

}  // namespace
