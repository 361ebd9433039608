// The objective card: its words from the level's rules, hidden once play has started.
#include "level_play/ObjectiveCard.h"

#include "level_play/MatchFlowHooks.h"
#include "level_play/Objective.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace game {

void ObjectiveCard::reflect(engine::Reflector& r) {
  engine::field(r, "card", card);
  engine::field(r, "text", text);
}

void ObjectiveCard::start() {
  const std::string words = objectiveText(scenes().activeSceneName());
  if (auto* t = need(text, "text")) t->setText(words);
  if (auto* c = need(card, "card")) c->setActive(!words.empty() && !matchflow::playStarted());
}

void ObjectiveCard::update() {
  auto* c = card.get();
  if (c && c->activeSelf() && matchflow::playStarted()) c->setActive(false);
}

}  // namespace game
