// The save notice (see SaveNotice.h): a Canvas on top of every other with a dark strip and one
// line of text, made when the store reports a problem, made thin after a while, renewed when
// the reason changes and removed when the problem is gone.
#include "platform/ui/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/lang/Language.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"

namespace engine {

namespace {
// What the strip says for a reason the store gave (the reason stays as the store wrote it).
std::string noticeText(const std::string& reason) { return fill(shown("Progress cannot be saved: {reason}"), {reason}); }
}  // namespace

void SaveNotice::update() {
  const std::string& problem = world().prefs().saveProblem();
  if (problem.empty()) {
    hide();
  } else if (!text_) {
    show(problem);
  } else if (text_->text != noticeText(problem)) {
    text_->text = noticeText(problem);
  }
  if (text_ && !thin_ && world().time().unscaledTimePrecise() >= thinAt_) makeThin();
}

void SaveNotice::makeThin() {
  thin_ = true;
  band_->anchorMin = {0.0f, 0.0f};
  band_->anchorMax = {1.0f, 0.0f};
  band_->pivot = {0.5f, 0.0f};
  band_->anchoredPosition = {0.0f, 0.0f};
  band_->sizeDelta = {0.0f, 26.0f};
  label_->stretch(2.0f);
  text_->fontSize = 14.0f;
  text_->bold = false;
}

std::string SaveNotice::shownText() const { return text_ ? text_->text : std::string(); }

void SaveNotice::hide() {
  if (!strip_) return;
  world().destroy(*strip_);
  strip_ = nullptr;
  band_ = nullptr;
  label_ = nullptr;
  text_ = nullptr;
}

void SaveNotice::show(const std::string& reason) {
  World& w = world();
  thin_ = false;
  thinAt_ = w.time().unscaledTimePrecise() + kFullSeconds;
  GameObject& strip = w.createObject("Save Notice Strip", &gameObject().transform());
  strip.addComponent<Canvas>().sortOrder = 1000;
  GameObject& band = w.createObject("Band", &strip.transform());
  auto& rect = band.addComponent<RectTransform>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, -8.0f};
  rect.sizeDelta = {-16.0f, 64.0f};
  Image& image = band.addComponent<Image>();
  image.color = {0.55f, 0.08f, 0.08f, 0.92f};
  image.raycastTarget = false;  // shown for as long as it lasts: the buttons under it still work
  GameObject& label = w.createObject("Text", &band.transform());
  RectTransform& labelRect = label.addComponent<RectTransform>();
  labelRect.stretch(6.0f);
  Text& text = label.addComponent<Text>();
  text.text = noticeText(reason);
  text.fontSize = 20.0f;
  text.bold = true;
  strip_ = &strip;
  band_ = &rect;
  label_ = &labelRect;
  text_ = &text;
}

void addSaveNotice(World& world) {
  GameObject& holder = world.createObject("Save Notice");
  holder.addComponent<SaveNotice>();
  world.dontDestroyOnLoad(holder);
}

}  // namespace engine
