// The notice that progress cannot be saved: "Progress cannot be saved: <reason>" for as long as
// the preference store reports values it could not write, or a file it cannot write
// (PrefStore::saveProblem()), gone once the store is back in order. A strip at the top of the
// screen for the first kFullSeconds, then a thin line along the bottom edge, so that it does
// not hide the top of the screen (the pause button, the balances) for the rest of the run. It
// lets the pointer through, so the buttons under it work.
// The runner adds one to every run, kept across scene loads; stderr carries the store's own
// lines. Depends on the engine core, the store and the UI components.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

class RectTransform;
class Text;

class SaveNotice : public Component {
  ENGINE_COMPONENT(SaveNotice)
 public:
  static constexpr double kFullSeconds = 6.0;  // of unscaled time

  void update() override;
  // The text on screen while the notice shows; empty otherwise.
  std::string shownText() const;

 private:
  void show(const std::string& reason);
  void hide();
  void makeThin();

  GameObject* strip_ = nullptr;
  RectTransform* band_ = nullptr;
  RectTransform* label_ = nullptr;
  Text* text_ = nullptr;
  double thinAt_ = 0.0;
  bool thin_ = false;
};

// Adds the notice to the world as an object kept across scene loads.
void addSaveNotice(World& world);

}  // namespace engine
