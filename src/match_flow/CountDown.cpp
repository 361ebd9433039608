// The count-down at the start of a level: "3", "2", "1", "Go" one second apart from 0.5 s on;
// 4.5 s after creation play starts (`iscountStart`) and the level's controls take the pointer
// again. Depends on the engine core (routines), the UI (Text, CanvasGroup), the audio source
// (the optional whistle), the level catalogue, the opponent's launcher, CharacterSelections and
// the debug log.
#include "match_flow/CountDown.h"

#include <string>

#include "core/ComponentSteps.h"
#include "core/LevelCatalogue.h"
#include "match_flow/BallLauncher.h"
#include "menus/CharacterSelections.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/lang/Language.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

void CountDown::reflect(engine::Reflector& r) {
  engine::field(r, "count_down", count_down);
  engine::field(r, "canvas_group", canvas_group);
  engine::field(r, "ruskocount", ruskocount);
  engine::field(r, "beltocount", beltocount);
}

void CountDown::awake() {
  instance = ref<CountDown>();
  // A pointer held over a control while the level is created does not end the count-down:
  // the controls take no pointer input until play starts, so play would never start.
  startRoutine(countDown());
  setControlsInput(false);
}

void CountDown::start() {
  if (!applies(Rule::CountDownShowsCharacter, scenes().activeSceneName())) return;
  const int chosen = CharacterSelections::character->selectionIndex;
  if (chosen == 0) {
    setShown(*this, ruskocount, "ruskocount", true);
    setShown(*this, beltocount, "beltocount", false);
  } else if (chosen == 1) {
    setShown(*this, beltocount, "beltocount", true);
    setShown(*this, ruskocount, "ruskocount", false);
  }
}

engine::Routine CountDown::countDown() {
  if (iscountStart) co_return;
  co_await engine::WaitSeconds{0.5f};
  showCount("3");
  co_await engine::WaitSeconds{1.0f};
  for (const char* step : {"2", "1", engine::shown("Go")}) {
    setShown(*this, count_down, "count_down", false);
    showCount(step);
    if (std::string(step) == "Go") whistle();
    co_await engine::WaitSeconds{1.0f};
  }
  setShown(*this, count_down, "count_down", false);
  if (applies(Rule::OpponentFirstBallAfterCountDown, scenes().activeSceneName())) {
    engine::Debug::Log("Level1");
    orderOpponentBall();
  }
  iscountStart = true;
  setControlsInput(true);
}

void CountDown::showCount(const char* text) {
  if (auto* o = count_down.get()) {
    if (auto* t = o->getComponentInChildren<engine::Text>(true)) t->setText(text);
    else warnMissing("count_down's Text");
  }
  setShown(*this, count_down, "count_down", true);
}

void CountDown::whistle() {
  if (auto* source = getComponent<engine::AudioSource>()) source->play();
}

void CountDown::orderOpponentBall() {
  if (auto* launcher = BallLauncher::instance.get()) launcher->instanceBall();
}

void CountDown::setControlsInput(bool on) {
  auto* o = canvas_group.get();
  auto* group = o ? o->getComponent<engine::CanvasGroup>() : nullptr;
  if (group) group->blocksRaycasts = on;
  else warnMissing("canvas_group's CanvasGroup");
}

}  // namespace game
