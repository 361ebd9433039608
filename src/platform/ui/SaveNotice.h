// The notice that progress cannot be saved: a strip at the top of the screen that says
// "Progress cannot be saved: <reason>" for as long as the preference store reports values it
// could not write, or a file it cannot write (PrefStore::saveProblem()), and goes once the
// store is back in order. The strip lets the pointer through, so the buttons under it work.
// The runner adds one to every run, kept across scene loads; stderr carries the store's own
// lines. Depends on the engine core, the store and the UI components.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

class Text;

class SaveNotice : public Component {
  ENGINE_COMPONENT(SaveNotice)
 public:
  void update() override;
  // The text on screen while the notice shows; empty otherwise.
  std::string shownText() const;

 private:
  void show(const std::string& reason);
  void hide();

  GameObject* strip_ = nullptr;
  Text* text_ = nullptr;
};

// Adds the notice to the world as an object kept across scene loads.
void addSaveNotice(World& world);

}  // namespace engine
