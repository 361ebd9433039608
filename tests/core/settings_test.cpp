// The player's settings over the store: each one's key, default, range and round trip, keys that
// no key of the rules can meet, and applySettings putting them in effect (the audio buses, the
// UI's text scale and motion) in a World.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/lang/Language.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiPreferences.h"

namespace {

namespace keys = game::keys;
using game::Settings;

// Every setting: its key, what it reads with nothing stored, and a change through its setter
// with the int stored and what reads back.
struct SettingCase {
  const char* what;
  std::string_view key;
  std::function<int(const Settings&)> read;
  int absent;
  std::function<void(Settings&)> change;
  int stored;
};

std::vector<SettingCase> settingCases() {
  return {
      {"music volume", keys::kMusicVolume, [](const Settings& s) { return s.musicVolume(); }, 100,
       [](Settings& s) { s.setMusicVolume(35); }, 35},
      {"effects volume", keys::kEffectsVolume, [](const Settings& s) { return s.effectsVolume(); }, 100,
       [](Settings& s) { s.setEffectsVolume(0); }, 0},
      {"vibration", keys::kVibration, [](const Settings& s) { return int(s.vibration()); }, 1,
       [](Settings& s) { s.setVibration(false); }, 0},
      {"reduce motion", keys::kReduceMotion, [](const Settings& s) { return int(s.reduceMotion()); }, 0,
       [](Settings& s) { s.setReduceMotion(true); }, 1},
      {"larger text", keys::kLargeText, [](const Settings& s) { return int(s.largeText()); }, 0,
       [](Settings& s) { s.setLargeText(true); }, 1},
  };
}

TEST(Settings, EachIsStoredUnderItsOwnKeyAndReadsItsDefaultUntilThen) {
  for (const SettingCase& c : settingCases()) {
    SCOPED_TRACE(c.what);
    auto store = engine::PrefStore::inMemory();
    Settings settings(*store);
    EXPECT_EQ(c.read(settings), c.absent);
    EXPECT_FALSE(store->hasKey(c.key));
    c.change(settings);
    EXPECT_EQ(store->getInt(c.key, -1), c.stored);
    EXPECT_EQ(c.read(settings), c.stored);
    EXPECT_EQ(store->entries().size(), 1u) << "one key per setting";
  }
}

// A damaged save (a value no setter writes) reads as the default; the setters clamp.
TEST(Settings, OutOfRangeValuesReadAsTheDefaultAndVolumesAreClamped) {
  auto store = engine::PrefStore::inMemory();
  Settings settings(*store);
  for (const SettingCase& c : settingCases()) {
    SCOPED_TRACE(c.what);
    for (int bad : {-1, 101, 2, 1000000}) {
      if (bad == 2 && c.absent == 100) continue;  // 2 is out of range for the switches only
      store->setInt(c.key, bad);
      EXPECT_EQ(c.read(settings), c.absent) << bad;
    }
  }
  settings.setMusicVolume(140);
  EXPECT_EQ(store->getInt(keys::kMusicVolume), 100);
  settings.setEffectsVolume(-20);
  EXPECT_EQ(store->getInt(keys::kEffectsVolume), 0);
  store->setString(keys::kMusicVolume, "loud");
  EXPECT_EQ(settings.musicVolume(), 100) << "a text where an int belongs";
}

TEST(Settings, TheLanguageIsOneOfTheGamesCodesOrAbsentForTheSystems) {
  auto store = engine::PrefStore::inMemory();
  Settings settings(*store);
  EXPECT_EQ(settings.language(), "");
  for (const engine::LanguageInfo& l : engine::languages()) {
    settings.setLanguage(l.code);
    EXPECT_EQ(store->getString(keys::kLanguage), l.code);
    EXPECT_EQ(settings.language(), l.code);
  }
  settings.setLanguage("pt_BR");
  settings.setLanguage("klingon");  // not one of the game's: nothing changes
  EXPECT_EQ(settings.language(), "pt_BR");
  settings.setLanguage("");  // follow the system again: the key goes
  EXPECT_FALSE(store->hasKey(keys::kLanguage));
  store->setString(keys::kLanguage, "pt");  // written by something else, not a code of the game
  EXPECT_EQ(settings.language(), "") << "reads as the system's";
}

TEST(Settings, TheLanguagesAreTheNineByTheirOwnNames) {
  const std::vector<std::pair<std::string_view, std::string_view>> expected = {
      {"en", "English"},  {"es", "Español"}, {"pt_BR", "Português (Brasil)"}, {"fr", "Français"}, {"de", "Deutsch"},
      {"it", "Italiano"}, {"tr", "Türkçe"},  {"id", "Bahasa Indonesia"},      {"ru", "Русский"}};
  const std::vector<engine::LanguageInfo>& languages = engine::languages();
  ASSERT_EQ(languages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(languages[i].code, expected[i].first);
    EXPECT_EQ(languages[i].nativeName, expected[i].second);
  }
}

// The rules' keys never hold a '/', composed ones included; every settings key does, so none of
// them can ever be one of the rules'.
TEST(Settings, TheKeysCannotMeetAnyKeyOfTheRules) {
  const std::vector<std::string_view> settingsKeys = {keys::kMusicVolume,  keys::kEffectsVolume, keys::kVibration,
                                                      keys::kLanguage,     keys::kReduceMotion,  keys::kLargeText,
                                                      keys::kInstantReplay};
  std::vector<std::string> rulesKeys = {
      std::string(keys::kCoin),          std::string(keys::kCash),          std::string(keys::kWinText),
      std::string(keys::kWinOtherText),  std::string(keys::kLevelCleared),  std::string(keys::kTargetCount),
      std::string(keys::kMode1),         std::string(keys::kMode2),         std::string(keys::kModeNo),
      std::string(keys::kCountForMode),  std::string(keys::kStarCounter),   std::string(keys::kMagicTipSeen),
      std::string(keys::kLevel),         std::string(keys::kPreferedBall),  std::string(keys::kEquipped),
      std::string(keys::kPreferedModel), std::string(keys::kBallSelection), std::string(keys::kTotalGold),
      std::string(keys::kCarSelected),   std::string(keys::kPurchase),      std::string(keys::kPurchase1),
      std::string(keys::kPurchase2),     std::string(keys::kPurchase3),     std::string(keys::kOpenBag),
      std::string(keys::kSoundImag)};
  for (int n : {-7, 0, 1, 2, 15, 30, 1000}) {
    for (const std::string& k :
         {keys::levelClearedCount(n), keys::star(n, n), keys::starNoMode(n), keys::modeStars(n), keys::lockFlag(n, n),
          keys::ballPurchase(n), keys::purchase(n), keys::owned(n), keys::levelUnlocked(std::to_string(n)),
          keys::levelStar(n, std::to_string(n)), keys::levelScore(std::to_string(n))})
      rulesKeys.push_back(k);
  }
  for (const std::string& k : rulesKeys) EXPECT_EQ(k.find('/'), std::string::npos) << k;
  for (std::string_view k : settingsKeys) EXPECT_EQ(k.rfind("settings/", 0), 0u) << k;
  EXPECT_EQ(std::set<std::string_view>(settingsKeys.begin(), settingsKeys.end()).size(), settingsKeys.size())
      << "each setting has a key of its own";
}

TEST(Settings, ApplyingThemSetsTheAudioBusesAndTheUi) {
  engine::World world;
  Settings settings(world.prefs());
  game::applySettings(world);  // nothing stored: full volumes, authored text, all the motion
  EXPECT_FLOAT_EQ(engine::audioOf(world).busVolume(engine::audio::Bus::Music), 1.0f);
  EXPECT_FLOAT_EQ(engine::audioOf(world).busVolume(engine::audio::Bus::Effects), 1.0f);
  EXPECT_FLOAT_EQ(engine::uiPreferences(world).textScale, 1.0f);
  EXPECT_FALSE(engine::uiPreferences(world).reduceMotion);

  settings.setMusicVolume(40);
  settings.setEffectsVolume(70);
  settings.setLargeText(true);
  settings.setReduceMotion(true);
  game::applySettings(world);
  EXPECT_FLOAT_EQ(engine::audioOf(world).busVolume(engine::audio::Bus::Music), 0.4f);
  EXPECT_FLOAT_EQ(engine::audioOf(world).busVolume(engine::audio::Bus::Effects), 0.7f);
  EXPECT_FLOAT_EQ(engine::uiPreferences(world).textScale, game::kLargeTextScale);
  EXPECT_TRUE(engine::uiPreferences(world).reduceMotion);
  EXPECT_FLOAT_EQ(engine::audioOf(world).masterVolume(), 1.0f) << "the sound switch is not a setting";
}

}  // namespace
