// The middle of a level-end window (see EndWindowSummary.h). Depends on the engine (UI texts
// and images, unscaled time, the active scene), the level catalogue, the wallet's coin
// amounts, the kick controller and the level's record.
#include "match_flow/EndWindowSummary.h"

#include <algorithm>
#include <string>

#include "core/LevelCatalogue.h"
#include "core/Wallet.h"
#include "level_play/throwManager.h"
#include "match_flow/LoadNextLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/lang/Language.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

namespace {

const glm::vec4 kEarned{1.0f, 0.76f, 0.03f, 1.0f};  // gold
const glm::vec4 kUnearned{0.69f, 0.75f, 0.77f, 1.0f};

}  // namespace

void EndWindowSummary::reflect(engine::Reflector& r) {
  engine::field(r, "panel", panel);
  engine::field(r, "points", points);
  engine::field(r, "coins", coins);
  engine::field(r, "next", next);
  engine::field(r, "rivalPoints", rivalPoints);
  engine::field(r, "star1", stars[0]);
  engine::field(r, "star2", stars[1]);
  engine::field(r, "star3", stars[2]);
  engine::field(r, "starReason", starReason);
  engine::field(r, "win", win);
}

// Earned stars take turns: star i starts growing at 0.35 + 0.3 * i seconds and takes 0.25 s, so
// each settles before the next starts. Star 1 grows from 0.65 s: at 0.825 s u is 0.7 and the scale
// peaks at 1.2, and at 0.9 s it is back at 1.
float EndWindowSummary::starScale(int i, int earned, float t) {
  if (i >= earned) return 1.0f;
  const float u = (t - kFirstStarAt - kStarEvery * static_cast<float>(i)) / kStarPop;
  if (u <= 0.0f) return 0.0f;
  if (u >= 1.0f) return 1.0f;
  return u < 0.7f ? 1.2f * u / 0.7f : 1.2f - 0.2f * (u - 0.7f) / 0.3f;  // up to 1.2, back to 1
}

void EndWindowSummary::fill() {
  const throwManager* kicker = throwManager::instance.get();
  if (auto* text = points.get(); text && text->text.empty() && kicker) {
    text->setText(std::to_string(kicker->targetcount));
  }
  if (auto* text = coins.get()) {
    const int lost = kicker ? kicker->coinsLost() : 0;
    text->setText(win ? "+" + std::to_string(kWinCoins) : lost > 0 ? "-" + std::to_string(lost) : "0");
  }
  if (auto* text = next.get(); text && win) {
    const bool nextPays = kicker && kicker->iswin;  // throwManager::Next() adds the coins then
    text->setText(nextPays ? engine::fill(engine::shown("NEXT +{0}"), {std::to_string(kWinCoins)}) : "NEXT");
  }
  if (auto* rival = rivalPoints.get(); rival && !inSet(LevelSet::OpponentLevels, scenes().activeSceneName())) {
    rival->setText("");
  }
  const LoadNextLevel* record = LoadNextLevel::instance.get();
  earned_ = win && record ? std::clamp(record->starsOfThisWin(), 0, 3) : 0;
  if (auto* text = starReason.get(); text && win) text->setText(LoadNextLevel::starReason(scenes().activeSceneName(), earned_));
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* star = stars[static_cast<size_t>(i)].get();
    if (!star) continue;
    if (auto* image = star->getComponent<engine::Image>()) image->color = i < earned_ ? kEarned : kUnearned;
  }
}

void EndWindowSummary::update() {
  const engine::GameObject* shown = panel.get();
  const bool open = shown && shown->activeInHierarchy();
  // Only the change from closed to open restarts the clock and refills the window.
  if (open && !open_) {
    openedAt_ = time().unscaledTime();
    fill();
  }
  // Stored before the early return so that a closing is noticed too; otherwise a reopened window
  // would neither refill nor replay its stars.
  open_ = open;
  if (!open) return;
  const float t = time().unscaledTime() - openedAt_;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* star = stars[static_cast<size_t>(i)].get();
    if (!star) continue;
    const float s = starScale(i, earned_, t);
    star->transform().setLocalScale({s, s, 1.0f});
  }
}

}  // namespace game
