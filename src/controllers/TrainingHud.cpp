// The counters of a training scene's HUD (see TrainingHud.h).
#include "controllers/TrainingHud.h"

#include <cmath>

#include "controllers/Drag.h"
#include "controllers/SwipeControl.h"
#include "controllers/ThrowBallController.h"
#include "controllers/ballJava.h"
#include "controllers/flickBall.h"
#include "controllers/test.h"
#include "platform/core/World.h"
#include "platform/ui/UiComponents.h"

namespace game {

// Turns the running mini-game's state into two strings and shows them. Each frame update calls
// lines, which picks a branch by `game`, finds that mini-game's controller and only reads from it;
// update then copies the strings into the Text components that are set. A missing controller or an
// unknown `game` yields two empty strings.
void TrainingHud::reflect(engine::Reflector& r) {
  engine::field(r, "game", game);
  engine::field(r, "counter", counter);
  engine::field(r, "prompt", prompt);
}

std::pair<std::string, std::string> TrainingHud::lines() const {
  using std::to_string;
  if (game == "curve") {
    const ThrowBallController* c = ThrowBallController::Instance();
    if (!c) return {"", ""};
    return {"THROWS " + to_string(c->throws) + "   CURVES " + to_string(c->curveThrows),
            c->isCurveReady ? "Curve ready: let go!" : "Circle the ball to spin it, flick up to throw"};
  }
  if (game == "targets") {
    const Drag* d = Drag::instance.get();
    if (!d) return {"", ""};
    // There is no count here: the empty first string makes update leave the counter's text as it
    // stands.
    return {"", d->returned ? "Swipe up at a target" : "..."};
  }
  if (game == "duel") {
    const auto* s = world().findObjectOfType<SwipeControl>();
    if (!s) return {"", ""};
    std::string prompt = !s->returned ? "..." : s->turn == 0 ? "YOUR TURN: swipe the ball" : "OPPONENT: hold a finger down";
    return {"YOU " + to_string(s->playerKicks) + "   OPPONENT " + to_string(s->shotsTaken), prompt};
  }
  if (game == "flick") {
    const auto* f = world().findObjectOfType<flickBall>();
    if (!f) return {"", ""};
    if (!flickBall::shootEnable) {
      // Rounded up so that the count ends on 1: with a length of 3, a timer of 0.4 leaves 2.6 and
      // shows 3. At exactly 3.0 the result is 0 while shooting is still disabled, hence the lower
      // limit of 1 below.
      const int left = static_cast<int>(std::ceil(f->startCountdownLength - f->startGameTimer));
      return {"BALLS 0", "Get ready... " + to_string(left > 0 ? left : 1)};
    }
    return {"BALLS " + to_string(f->ballsShot), "Flick up to shoot"};
  }
  if (game == "throw") {
    const auto* j = world().findObjectOfType<ballJava>();
    if (!j) return {"", ""};
    return {"THROWS " + to_string(j->throws), "Press the ball, move, let go"};
  }
  if (game == "fling") {
    const auto* t = world().findObjectOfType<test>();
    if (!t) return {"", ""};
    return {"FLINGS " + to_string(t->flings), t->move ? "Let go to fling" : "Hold the box and slide it"};
  }
  return {"", ""};
}

void TrainingHud::update() {
  const auto [count, now] = lines();
  if (engine::Text* t = counter.get()) {
    // An empty count keeps the last text, while an empty prompt is written and clears its line.
    if (!count.empty()) t->text = count;
  }
  if (engine::Text* t = prompt.get()) t->text = now;
}

}  // namespace game
