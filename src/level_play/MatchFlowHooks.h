// What level play asks of the match flow: the count-down, the continue-by-video offer, the
// opponent's score and window texts, the record of a win, the coin and ring spawners and the
// opponent's turn. Level play reaches the match flow only through these, and the match flow
// implements them (match_flow/MatchFlowHooks.cpp): level play includes nothing of the match
// flow, which uses level play directly, so the dependency runs one way.
//
// Contract:
//  - Every level scene carries a CountDown, a Pause, a BallLauncher and a LoadNextLevel, and the
//    shoot-out levels a CamSwitch. playStarted(), startOffer(), opponentScore(),
//    opponentWindowText() and toOpponentTurn() use theirs and throw MissingReference (ending the
//    caller's callback) in a scene without one.
//  - offerUp() reads as false in a scene without a Pause, and recordWin() records nothing in one
//    without a LoadNextLevel: the kick controller reads the offer every frame and pays the end
//    sequence's coins either way.
//  - placeCoins() and placeRings() skip their step in a scene without that spawner, reported
//    once on `asker` (Component::need).
//  - Routines the hooks start (the offer, the spawners' redraws) run on `asker`.
#pragma once

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game::matchflow {

// The count-down has said "Go": the level is being played.
bool playStarted();

// A continue-by-video offer is open (Pause::isvideo).
bool offerUp();
// Opens the offer: marks it open and starts the offer panel's routine on `asker`.
void startOffer(engine::Component& asker);

// The opponent's points this level.
int opponentScore();
// The opponent's text in the win window (winWindow) or in the lost window.
const engine::Ref<engine::Text>& opponentWindowText(bool winWindow);

// Records the level as won (stars, unlocks).
void recordWin();

// Redraws the coin targets, and the rings.
void placeCoins(engine::Component& asker);
void placeRings(engine::Component& asker);

// Hands the turn to the opponent (shoot-out levels), when it is the player's turn.
void toOpponentTurn();

}  // namespace game::matchflow
