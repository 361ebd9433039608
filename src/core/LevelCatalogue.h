// The level catalogue: every rule of the game that depends on the level, with the exact list
// of scene names it applies to. Rules ask the catalogue by name; scene names are compared by
// exact, case-sensitive equality ("Level 6" is not "level 6"), never parsed.
#pragma once

#include <string_view>

namespace game {

// Named sets of levels that recur across the rules.
enum class LevelSet {
  RaceLevels,        // an opponent kicks at the same time; first to 19 points
  ShootOutLevels,    // turns alternate with the opponent
  OpponentLevels,    // race and shoot-out levels
  RaceSet,           // the opponent's balls start at a random launch point
  WideRaceSet,       // the race set plus "Practise"
  KeeperLevels,      // a keeper guards the goal
  TimerLevels,       // a timer bar runs; 6 points win
  FiveLightLevels,   // five score lights cleared after every five shots
  MagicBallLevels,   // the magic-ball meter runs
  MeterLevels,       // stars by the meter's fill
  GreenCountLevels,  // stars by green lights
  RingLevels,        // rings are placed anew after shots
};

// Rules that depend on the level. Each has its own list of scenes (see LevelCatalogue.cpp).
enum class Rule {
  // The kick
  MagicBallShownAtStart,    // the magic-ball effect stays shown when the scene starts
  IgnoreSelectedCharacter,  // the ball ignores contacts with the selected character
  AimLocalPlus35_0_28,      // a target kick aims at the target's local position + (3.5, 0, 28)
  AimLocalMinus04_0_16,     // ... at the target's local position + (-0.4, 0, 16)
  AimWorldPosition,         // ... at the target's world position
  DragForce110,             // drag kick force factor 110
  DragForce100,             // drag kick force factor 100 (125 elsewhere)
  MeterReleaseOnDragKick,   // a drag kick starts the meter release routine
  StartsCatchRoutine,       // a drag kick starts the keeper's catch routine
  CatchRoutineDoesNothing,  // the catch routine ends without a dive
  RingsAtBallReset,         // the ball reset places the rings anew
  OpponentTurnAtBallReset,  // the ball reset hands the turn to the opponent
  // Shot outcomes
  OutKeepsMagicBallEffect,  // a shot out does not hide the magic-ball effect
  OutTurnsLightRed,         // a shot out turns the shot's light red
  OutPlacesRings,           // a shot out places the rings anew
  NetIsMiss,                // a ball in the net is a miss
  NetIsGoal,                // a ball in the net is a goal
  NetMissPlacesCoins,       // a miss in the net places the coins anew
  PostOrTargetKeepsEffect,  // a post hit or a scored target does not hide the effect
  PostNoRedLight,           // a post hit turns no light red
  BreakableTurnsLightRed,   // hitting a breakable object turns the shot's light red
  // Aim line
  AimLineNear,  // the aim line is drawn at depth offset -8 (-12 elsewhere)
  // End rules
  WinAt19NotBehind,          // the 19-point race
  OutsOffer,                 // the continue-by-video offer after 5 shots out
  TimerBar,                  // the timer bar; win at 6 points
  Level6Rules,               // save marks; 3 saves fail; 5 goals, or 4 goals and 1 red, win
  FiveLightRules,            // win at 5; offer at 4 red lights; lights reset after five
  LostWithoutText,           // declining the offer shows the lost window without texts
  ContinueRefillsTimerOnly,  // continuing by video only fills the timer bar again
  // Count-down and cameras
  StartsOnSecondCamera,             // the scene starts on the opponent's camera
  KeepsCharacterSelection,          // the character-selection object keeps its authored state at start
  CountDownShowsCharacter,          // the count-down shows the selected character
  OpponentFirstBallAfterCountDown,  // the opponent's first ball right after the count-down
  // Opponent
  OpponentPicksRandomSpot,  // the opponent's balls start at a random launch point
  OpponentModelShown,       // the launcher shows the opponent model of the chosen character
  LauncherFreesAimLine,     // the launcher's scene start lets the aim line start again
};

bool inSet(LevelSet set, std::string_view scene);
bool applies(Rule rule, std::string_view scene);
// "Practise" or "Level 1" .. "Level 30".
bool isLevelScene(std::string_view scene);
// The drag kick's strength factor in the scene: 110 where Rule::DragForce110 applies, 100 where
// Rule::DragForce100 does, else 125. Each scene's ball mass is authored to it, so that factor
// over mass, and so the same drag's kick, is the same in every level.
float dragForceFactor(std::string_view scene);

}  // namespace game
