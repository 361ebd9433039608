// The preview window's title (see LevelTitle.h). Depends on the UI text.
#include "menus/LevelTitle.h"

#include "platform/ui/UiComponents.h"

namespace game {

void LevelTitle::reflect(engine::Reflector& r) {
  engine::field(r, "title", title);
  engine::field(r, "prefix", prefix);
  engine::field(r, "firstNumber", firstNumber);
  engine::method(r, "Show", this, &LevelTitle::Show);
}

void LevelTitle::Show(int levelIndex) {
  if (auto* text = need(title, "title")) text->setText(prefix + std::to_string(levelIndex + firstNumber));
}

}  // namespace game
