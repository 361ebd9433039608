// The level catalogue against the per-level summary of what each level is and against the
// scenes of every per-level rule (independent tables: a mistyped or missing scene in one of
// the catalogue's lists shows up here).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"

using game::applies;
using game::inSet;
using game::LevelSet;
using game::Rule;

namespace {

// What one level scene should be. Two fields decide more than one check: the opponent settles the
// race, shoot-out and opponent sets as well as the win and outs rules, and the keeper flag also
// settles NetIsGoal.
struct LevelRow {
  const char* scene;
  // Any text besides these three would expect the scene in OpponentLevels but in neither the race
  // nor the shoot-out set.
  const char* opponent;  // "", "race" or "shoot"
  // Rows fill these flags by position, and swapped bools still compile, so keep the order here and
  // in the rows the same. A flag left off the end of a row counts as false.
  bool keeper, timer, magic, ring, fiveLights;
};

const LevelRow kLevels[] = {
    {"Practise", "", false, false, true, false, false},      {"Level 1", "race", false, false, true, false, false},
    {"Level 2", "shoot", true, false, false, false, false},  {"Level 3", "race", false, false, true, false, false},
    {"Level 4", "", false, false, true, true, false},        {"Level 5", "", false, false, true, false, false},
    {"Level 6", "", true, false, false, false, false},       {"Level 7", "", false, true, true, false, false},
    {"Level 8", "", true, true, false, false, true},         {"Level 9", "shoot", true, true, false, false, false},
    {"Level 10", "", true, true, false, false, true},        {"Level 11", "", true, true, false, false, true},
    {"Level 12", "", true, true, false, false, true},        {"Level 13", "", false, false, true, false, false},
    {"Level 14", "", false, false, true, false, false},      {"Level 15", "shoot", true, false, false, false, false},
    {"Level 16", "shoot", true, false, false, false, false}, {"Level 17", "", false, false, true, true, false},
    {"Level 18", "", false, false, true, false, false},      {"Level 19", "", false, false, true, false, false},
    {"Level 20", "", false, false, true, false, false},      {"Level 21", "race", false, false, true, false, false},
    {"Level 22", "", false, false, true, true, false},       {"Level 23", "", false, false, true, false, false},
    {"Level 24", "", false, false, true, false, false},      {"Level 25", "", false, false, true, false, false},
    {"Level 26", "", false, false, true, false, false},      {"Level 27", "", false, false, true, false, false},
    {"Level 28", "", false, false, true, false, false},      {"Level 29", "", false, false, true, false, false},
    {"Level 30", "", false, false, true, false, false},
};

}  // namespace

// Derives what each set and rule should say from one row and compares it with the catalogue, in
// both directions: a scene wrongly present in a set fails just as a missing one does.
TEST(LevelCatalogue, SetsAgreeWithTheSummaryOfEveryLevel) {
  for (const auto& l : kLevels) {
    // The expectations don't stop the loop, so several levels can fail in one run; the trace tells
    // which scene each failure belongs to.
    SCOPED_TRACE(l.scene);
    // A std::string makes the == below compare text; two plain char pointers would compare
    // addresses.
    std::string opp = l.opponent;
    EXPECT_TRUE(game::isLevelScene(l.scene));
    EXPECT_EQ(inSet(LevelSet::RaceLevels, l.scene), opp == "race");
    EXPECT_EQ(inSet(LevelSet::ShootOutLevels, l.scene), opp == "shoot");
    // The opponent set must be the union of the two sets above: "Level 1" (race) and "Level 2"
    // (shoot) are both in it, "Level 4" with its empty text is not.
    EXPECT_EQ(inSet(LevelSet::OpponentLevels, l.scene), !opp.empty());
    EXPECT_EQ(inSet(LevelSet::KeeperLevels, l.scene), l.keeper);
    EXPECT_EQ(inSet(LevelSet::TimerLevels, l.scene), l.timer);
    EXPECT_EQ(inSet(LevelSet::MagicBallLevels, l.scene), l.magic);
    EXPECT_EQ(inSet(LevelSet::RingLevels, l.scene), l.ring);
    EXPECT_EQ(inSet(LevelSet::FiveLightLevels, l.scene), l.fiveLights);
    // The win and failure rules follow from the sets.
    EXPECT_EQ(applies(Rule::WinAt19NotBehind, l.scene), opp == "race");
    // The exact opposite of the rule above, so each level has one of the two and never both.
    EXPECT_EQ(applies(Rule::OutsOffer, l.scene), opp != "race");
    // A keeper level counts a ball in the net as a goal. NetIsMiss isn't simply the reverse, since
    // "Level 2" has both, so it is left to the rule table.
    EXPECT_EQ(applies(Rule::NetIsGoal, l.scene), l.keeper);
    // Exactly one target-kick aim rule holds in every level.
    int aims = applies(Rule::AimLocalPlus35_0_28, l.scene) + applies(Rule::AimLocalMinus04_0_16, l.scene) +
               applies(Rule::AimWorldPosition, l.scene);
    // The sum counts the bools that are true: 0 would leave a level without an aim, 2 would give
    // it two that compete. For "Level 21" it is 0 + 1 + 0, for "Level 5" 1 + 0 + 0. Moving a level
    // between aim rules therefore means changing two lists at once.
    EXPECT_EQ(aims, 1);
  }
}

namespace {

// Every per-level rule with its scenes as the rules of the game list them, written out here
// independently of the catalogue's own lists: 0 stands for "Practise", n for "Level n". A
// rule marked AllBut holds in every level scene except those listed.
enum class Scope { Only, AllBut };

// The expected scenes of one rule. The level list means opposite things under the two scopes: the
// scenes where the rule holds for Only, the exceptions for AllBut.
struct RuleRow {
  // Shown only in failure messages. Nothing ties it to the rule beside it, so change the two
  // together.
  const char* name;
  Rule rule;
  Scope scope;
  std::vector<int> levels;
};

const std::vector<RuleRow>& ruleRows() {
  using enum Scope;
  static const std::vector<RuleRow> rows = {
      {"MagicBallShownAtStart", Rule::MagicBallShownAtStart, Only, {8, 9, 10, 11, 12, 15, 16}},
      {"IgnoreSelectedCharacter", Rule::IgnoreSelectedCharacter, Only, {2, 6, 8, 9, 10, 11, 12, 15, 16}},
      {"AimLocalPlus35_0_28", Rule::AimLocalPlus35_0_28, AllBut, {0, 1, 21, 23, 24, 25, 28, 29, 30}},
      {"AimLocalMinus04_0_16", Rule::AimLocalMinus04_0_16, Only, {1, 21}},
      {"AimWorldPosition", Rule::AimWorldPosition, Only, {0, 23, 24, 25, 28, 29, 30}},
      {"DragForce110", Rule::DragForce110, Only, {2, 8, 9, 10, 11, 12, 15, 16}},
      {"DragForce100", Rule::DragForce100, Only, {3}},
      {"MeterReleaseOnDragKick", Rule::MeterReleaseOnDragKick, Only, {0, 1, 3, 4, 21, 22}},
      {"StartsCatchRoutine", Rule::StartsCatchRoutine, Only, {2, 5, 6, 8, 9, 10, 11, 12, 15, 16}},
      {"CatchRoutineDoesNothing", Rule::CatchRoutineDoesNothing, Only, {0, 1, 3, 4, 5, 7, 13, 14, 21, 22}},
      {"RingsAtBallReset", Rule::RingsAtBallReset, Only, {17}},
      {"OpponentTurnAtBallReset", Rule::OpponentTurnAtBallReset, Only, {2, 9, 15, 16}},
      {"OutKeepsMagicBallEffect", Rule::OutKeepsMagicBallEffect, Only, {2, 6, 8, 9, 10, 11, 15, 16}},
      {"OutTurnsLightRed", Rule::OutTurnsLightRed, Only, {2, 6, 8, 9, 10, 11, 12, 15, 16}},
      {"OutPlacesRings", Rule::OutPlacesRings, Only, {4, 17, 22}},
      {"NetIsMiss", Rule::NetIsMiss, AllBut, {6, 8, 9, 10, 11, 12, 15, 16}},
      {"NetIsGoal", Rule::NetIsGoal, Only, {2, 6, 8, 9, 10, 11, 12, 15, 16}},
      {"NetMissPlacesCoins", Rule::NetMissPlacesCoins, Only, {0, 1, 3, 4, 17, 18, 21, 22, 23, 26, 28}},
      {"PostOrTargetKeepsEffect", Rule::PostOrTargetKeepsEffect, Only, {6, 8, 9, 10, 11, 12}},
      {"PostNoRedLight", Rule::PostNoRedLight, Only, {0, 1, 3, 4, 21, 22, 23, 26, 27}},
      {"BreakableTurnsLightRed", Rule::BreakableTurnsLightRed, Only, {10, 12}},
      {"AimLineNear", Rule::AimLineNear, Only, {0}},
      {"WinAt19NotBehind", Rule::WinAt19NotBehind, Only, {1, 3, 21}},
      {"OutsOffer", Rule::OutsOffer, AllBut, {1, 3, 21}},
      {"TimerBar", Rule::TimerBar, Only, {7, 8, 9, 10, 11, 12}},
      {"Level6Rules", Rule::Level6Rules, Only, {6}},
      {"FiveLightRules", Rule::FiveLightRules, Only, {8, 10, 11, 12}},
      {"LostWithoutText", Rule::LostWithoutText, Only, {6, 7, 8, 9, 10, 11, 12}},
      {"ContinueRefillsTimerOnly", Rule::ContinueRefillsTimerOnly, Only, {7}},
      {"StartsOnSecondCamera", Rule::StartsOnSecondCamera, Only, {15, 16}},
      // Of the scenes that start on the player's turn; "Level 15" and "Level 16" show it anyway.
      {"KeepsCharacterSelection", Rule::KeepsCharacterSelection, Only, {6, 8, 9, 10, 11, 12}},
      {"CountDownShowsCharacter", Rule::CountDownShowsCharacter, Only, {2, 9, 15, 16}},
      {"OpponentFirstBallAfterCountDown", Rule::OpponentFirstBallAfterCountDown, Only, {1, 3, 21}},
      {"OpponentPicksRandomSpot", Rule::OpponentPicksRandomSpot, Only, {1, 3, 4, 21, 22}},
      {"OpponentModelShown", Rule::OpponentModelShown, AllBut, {1, 3, 4, 7, 17, 18, 19, 21, 22, 23, 25, 26, 27, 28, 30}},
      {"LauncherFreesAimLine", Rule::LauncherFreesAimLine, Only, {15}},
  };
  return rows;
}

// Turns a number from the table into the scene name: 0 gives "Practise", 7 gives "Level 7", with
// no leading zero because the names must match exactly.
std::string sceneOf(int level) { return level == 0 ? "Practise" : "Level " + std::to_string(level); }

}  // namespace

// Asks about each rule in each of the 31 level scenes, so a scene too many in the catalogue is
// caught as surely as one too few.
TEST(LevelCatalogue, EveryPerLevelRuleHoldsInExactlyItsScenes) {
  for (const RuleRow& row : ruleRows()) {
    SCOPED_TRACE(row.name);
    for (int level = 0; level <= 30; ++level) {
      const bool listed = std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end();
      // OutsOffer is AllBut 1, 3 and 21: level 3 is listed, so the rule must not hold there; level
      // 4 isn't, so it must.
      const bool expected = row.scope == Scope::Only ? listed : !listed;
      // The trace names only the rule, so the scene is added to the message here.
      EXPECT_EQ(applies(row.rule, sceneOf(level)), expected) << sceneOf(level);
    }
  }
}

// Near misses of real names: wrong case, a doubled or trailing space, a leading zero, numbers just
// outside 1 to 30, another spelling, a scene that is no level, and no name.
TEST(LevelCatalogue, NamesMatchExactlyAndCaseSensitively) {
  const char* notLevels[] = {"level 6", "Level  6", "Level 06", "Level 6 ", "Level 31", "Level 0", "Practice", "Home", ""};
  for (const char* s : notLevels) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(game::isLevelScene(s));
    EXPECT_FALSE(inSet(LevelSet::KeeperLevels, s));
    // This rule and the keeper set both hold for the real "Level 6", so a lookup that ignored
    // case, spaces or zeros would show up on its variants.
    EXPECT_FALSE(applies(Rule::Level6Rules, s));
    // DragForce100 belongs to "Level 3" alone, so a lookup by prefix would wrongly accept "Level
    // 31" here.
    EXPECT_FALSE(applies(Rule::DragForce100, s));
  }
  // The counter-check: a lookup that refused every name would pass the whole loop above.
  EXPECT_TRUE(applies(Rule::Level6Rules, "Level 6"));
}

// Combinations that look like slips in the lists but are intended. They repeat entries of the rule
// table, so a deliberate change has to be made in both places.
TEST(LevelCatalogue, RulesWithTheirOddCases) {
  // "Level 2" is a keeper level and a level where a ball in the net is a miss: both run.
  EXPECT_TRUE(applies(Rule::NetIsMiss, "Level 2"));
  // The two net rules are not alternatives; code that acts on them has to test each one, not treat
  // the second as the else of the first.
  EXPECT_TRUE(applies(Rule::NetIsGoal, "Level 2"));
  // "Level 12" is the only five-light level whose out hides the magic-ball effect.
  for (const char* s : {"Level 8", "Level 10", "Level 11"}) EXPECT_TRUE(applies(Rule::OutKeepsMagicBallEffect, s));
  EXPECT_FALSE(applies(Rule::OutKeepsMagicBallEffect, "Level 12"));
  // "Level 5" starts the catch routine, which then does nothing there.
  EXPECT_TRUE(applies(Rule::StartsCatchRoutine, "Level 5"));
  // Both rules have to stay listed for this level: the one governs starting the routine, the other
  // what it does once started.
  EXPECT_TRUE(applies(Rule::CatchRoutineDoesNothing, "Level 5"));
  // Kick strength: 110, 100 in "Level 3", 125 elsewhere.
  EXPECT_TRUE(applies(Rule::DragForce110, "Level 9"));
  EXPECT_TRUE(applies(Rule::DragForce100, "Level 3"));
  // The default strength has no rule of its own; it is the case where neither of the two holds.
  EXPECT_FALSE(applies(Rule::DragForce110, "Level 4") || applies(Rule::DragForce100, "Level 4"));
}
