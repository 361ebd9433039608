// The game's preference keys: every fixed key it reads or writes, and the functions that
// compose the others. Saved progress depends on these exact spellings (including the
// historical "Levle" and "Prefered"), so never correct them. Depends on the standard
// library only.
//
// Composed keys join their parts without separators or padding; numbers are decimal with a
// minus sign only when negative: star(2, 7) == "27star1", ballPurchase(3) == "BallPurchase_3".
// Every value is a 32-bit int except kSoundImag, which holds the text "On" or "Off", and
// kLanguage, a language code.
#pragma once

#include <string>
#include <string_view>

#include "platform/lang/Language.h"

namespace game::keys {

// Currencies and play.
inline constexpr std::string_view kCoin = "coin";                  // coin balance
inline constexpr std::string_view kCash = "cash";                  // cash balance
inline constexpr std::string_view kWinText = "winText";            // player's score this level
inline constexpr std::string_view kWinOtherText = "winotherText";  // opponent's score this level

// Level progress.
inline constexpr std::string_view kLevelCleared = "Levelcleared";  // highest won build index
inline constexpr std::string_view kTargetCount = "targetcount";    // target count at last win
inline constexpr std::string_view kMode1 = "Mode1";                // total stars of mode 1
inline constexpr std::string_view kMode2 = "Mode2";                // total stars of mode 2
inline constexpr std::string_view kModeNo = "ModeNo";              // scene last loaded by a button
inline constexpr std::string_view kCountForMode = "countformode";
inline constexpr std::string_view kStarCounter = "starcounter";
inline constexpr std::string_view kMagicTipSeen = "magicTipSeen";  // 1 once the full meter was explained

// Button-list level menus.
inline constexpr std::string_view kLevel = "Level";  // highest released level number

// Shop, ball and character selection.
inline constexpr std::string_view kPreferedBall = "PreferedBall";    // equipped ball index
inline constexpr std::string_view kEquipped = "equipped";            // ball last chosen
inline constexpr std::string_view kPreferedModel = "PreferedModel";  // chosen character
inline constexpr std::string_view kBallSelection = "BallSelection";  // scroll-list ball
inline constexpr std::string_view kTotalGold = "TotalGold";          // scroll-list balance
inline constexpr std::string_view kCarSelected = "carselected";      // camera index
inline constexpr std::string_view kPurchase = "Purchase";
inline constexpr std::string_view kPurchase1 = "Purchase_1";
inline constexpr std::string_view kPurchase2 = "Purchase_2";
inline constexpr std::string_view kPurchase3 = "Purchase_3";

// Home's reward bags: the tier (1 to 3) of a bag paid for whose card is not claimed yet;
// 0 or absent when none waits. Written with the bag's price, cleared with its prize.
inline constexpr std::string_view kOpenBag = "OpenBag";

// Sound: a string key, "On" or "Off", absent until the sound button is first switched.
inline constexpr std::string_view kSoundImag = "soundImag";
// The instant replay after a goal: 0 off, absent or 1 on. The game's other keys hold no '/',
// composed ones included, so this one can meet none of them.
inline constexpr std::string_view kInstantReplay = "settings/instantReplay";
// The settings screen's choices (core/Settings.h), each under "settings/" like the one above;
// absent until the player first changes it.
inline constexpr std::string_view kMusicVolume = "settings/musicVolume";      // 0..100, absent 100
inline constexpr std::string_view kEffectsVolume = "settings/effectsVolume";  // 0..100, absent 100
inline constexpr std::string_view kVibration = "settings/vibration";          // 0 off, absent or 1 on
// A POSIX code; absent: the system's. The runner reads it at the start, so it is the language
// catalogues' own key.
inline constexpr std::string_view kLanguage = engine::kLanguageKey;
inline constexpr std::string_view kReduceMotion = "settings/reduceMotion";    // 1 on, absent or 0 off
inline constexpr std::string_view kLargeText = "settings/largeText";          // 1 on, absent or 0 off

// mode + "Levelclearedcount": levels cleared in that mode (1Levelclearedcount).
std::string levelClearedCount(int mode);
// mode + levelIndex + "star1": the level's star rating, 1 to 3 (27star1).
std::string star(int mode, int levelIndex);
// levelIndex + "star1", without the mode (3star1).
std::string starNoMode(int levelIndex);
// "Mode" + mode: total stars of that mode (Mode1); modeStars(1) == kMode1.
std::string modeStars(int mode);
// "Level" + level text: 1 when that level button is unlocked (Level5).
std::string levelUnlocked(std::string_view levelText);
// "LevleStar" + n + level text, n from 1 to 3: 1 shows that star (LevleStar2 + "5").
std::string levelStar(int n, std::string_view levelText);
// "Level" + level text + "_score" (Level5_score).
std::string levelScore(std::string_view levelText);
// "level" + world + ":" + level: the lock flag seeded by the progress reset (level1:2).
std::string lockFlag(int world, int level);
// "BallPurchase_" + purchase index: 1 when that shop ball is owned (BallPurchase_3).
std::string ballPurchase(int purchaseIndex);
// "Purchase_" + i; the shop passes its list position + 1 (Purchase_2).
std::string purchase(int i);
// "Owned" + item index: 1 when that scroll-list ball is owned (Owned3).
std::string owned(int itemIndex);

}  // namespace game::keys
