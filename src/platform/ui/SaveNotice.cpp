// The save notice (see SaveNotice.h): a Canvas on top of every other with a dark strip and one
// line of text, made the first time the store reports a problem and removed after a while.
#include "platform/ui/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace engine {

void SaveNotice::update() {
  World& w = world();
  if (!shown_) {
    const std::string& problem = w.prefs().saveProblem();
    if (!problem.empty()) show(problem);
    return;
  }
  if (strip_ && w.time().unscaledTimePrecise() >= hideAt_) {
    w.destroy(*strip_);
    strip_ = nullptr;
    text_ = nullptr;
  }
}

std::string SaveNotice::shownText() const { return text_ ? text_->text : std::string(); }

void SaveNotice::show(const std::string& reason) {
  World& w = world();
  shown_ = true;
  hideAt_ = w.time().unscaledTimePrecise() + kShownSeconds;
  GameObject& strip = w.createObject("Save Notice Strip", &gameObject().transform());
  strip.addComponent<Canvas>().sortOrder = 1000;
  GameObject& band = w.createObject("Band", &strip.transform());
  auto& rect = band.addComponent<RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, -8.0f};
  rect.sizeDelta = {-16.0f, 64.0f};
  band.addComponent<Image>().color = {0.55f, 0.08f, 0.08f, 0.92f};
  GameObject& label = w.createObject("Text", &band.transform());
  label.addComponent<RectTransform>().stretch(6.0f);
  Text& text = label.addComponent<Text>();
  text.text = "Progress cannot be saved: " + reason;
  text.fontSize = 20.0f;
  text.bold = true;
  strip_ = &strip;
  text_ = &text;
}

void addSaveNotice(World& world) {
  GameObject& holder = world.createObject("Save Notice");
  holder.addComponent<SaveNotice>();
  world.dontDestroyOnLoad(holder);
}

}  // namespace engine
