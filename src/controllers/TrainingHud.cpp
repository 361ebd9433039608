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
#include "platform/lang/Language.h"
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
    return {
        engine::fill(engine::shown("THROWS {0}   CURVES {1}"), {to_string(c->throws), to_string(c->curveThrows)}),
        c->isCurveReady ? engine::shown("Curve ready: let go!") : engine::shown("Circle the ball to spin it, flick up to throw")};
  }
  if (game == "targets") {
    const Drag* d = Drag::instance.get();
    if (!d) return {"", ""};
    return {"", d->returned ? engine::shown("Swipe up at a target") : "..."};
  }
  if (game == "duel") {
    const auto* s = world().findObjectOfType<SwipeControl>();
    if (!s) return {"", ""};
    std::string prompt = !s->returned   ? "..."
                         : s->turn == 0 ? engine::shown("YOUR TURN: swipe the ball")
                                        : engine::shown("OPPONENT: hold a finger down");
    return {engine::fill(engine::shown("YOU {0}   OPPONENT {1}"), {to_string(s->playerKicks), to_string(s->shotsTaken)}), prompt};
  }
  if (game == "flick") {
    const auto* f = world().findObjectOfType<flickBall>();
    if (!f) return {"", ""};
    if (!flickBall::shootEnable) {
      const int left = static_cast<int>(std::ceil(f->startCountdownLength - f->startGameTimer));
      return {engine::fill(engine::shown("BALLS {0}"), {"0"}),
              engine::fill(engine::shown("Get ready... {0}"), {to_string(left > 0 ? left : 1)})};
    }
    return {engine::fill(engine::shown("BALLS {0}"), {to_string(f->ballsShot)}), engine::shown("Flick up to shoot")};
  }
  if (game == "throw") {
    const auto* j = world().findObjectOfType<ballJava>();
    if (!j) return {"", ""};
    return {engine::fill(engine::shown("THROWS {0}"), {to_string(j->throws)}), engine::shown("Press the ball, move, let go")};
  }
  if (game == "fling") {
    const auto* t = world().findObjectOfType<test>();
    if (!t) return {"", ""};
    return {engine::fill(engine::shown("FLINGS {0}"), {to_string(t->flings)}),
            t->move ? engine::shown("Let go to fling") : engine::shown("Hold the box and slide it")};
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
