#include "platform/ads/AdScreen.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace engine {
namespace {

constexpr int kAdSortOrder = 30000;  // above every canvas of the game's scenes

Text& label(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, std::string text,
            float fontSize, glm::vec4 color, bool bold = true) {
  GameObject& o = AdScreen::element(parent, name, anchor, offset, size);
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.translate = false;  // the advertiser's words, as the advertiser wrote them
  return t;
}

// One creative is shared by all ad screens. As a function-local static it is constructed on first
// use, whichever of the setter and getter comes first.
AdCreative& creative() {
  static AdCreative c;
  return c;
}

}  // namespace

// build() takes its texts and picture from here, so a creative set later does not change a screen
// that is already built.
void setAdCreative(AdCreative c) { creative() = std::move(c); }
const AdCreative& adCreative() { return creative(); }

// For example 0xFFC107 splits into 255, 193 and 7, giving about (1.0, 0.757, 0.027).
glm::vec4 AdScreen::rgb(unsigned hex, float a) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, a};
}

// With both anchors on one point and a centred pivot, `offset` runs from that point to the
// element's centre. "Ad Close" at {1, 1} with {-32, -30} and 44 x 44 thus ends 10 short of the
// right edge and 8 below the top.
GameObject& AdScreen::element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  GameObject& o = parent.world().createObject(name, &parent.transform());
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return o;
}

Image& AdScreen::paint(GameObject& o, glm::vec4 color, const char* sprite, bool takesPointer) {
  auto& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = sprite;
  img.raycastTarget = takesPointer;
  return img;
}

void AdScreen::awake() { build(); }

void AdScreen::build() {
  GameObject& root = gameObject();
  root.addComponent<Canvas>().sortOrder = kAdSortOrder;

  // --- the full-screen view ---
  GameObject& view = root.world().createObject("Ad View", &root.transform());
  view.addComponent<RectTransform>().stretch();
  paint(view, rgb(0x0B1020), "", true);  // takes every tap that misses the view's buttons
  view_ = &view;

  // The top bar: the "Ad" badge, the kind, the count-down, the close button.
  GameObject& badge = element(view, "Ad Badge", {0.0f, 1.0f}, {34, -30}, {44, 26});
  paint(badge, rgb(0xFFC107), "round");
  label(badge, "Ad Badge Text", {0.5f, 0.5f}, {0, 0}, {44, 26}, "Ad", 16, rgb(0x1A1A1A));
  kind_ = &label(view, "Ad Kind", {0.0f, 1.0f}, {150, -30}, {180, 26}, "", 16, rgb(0xFFFFFF));
  kind_->alignment = "middle-left";
  countdown_ = &label(view, "Ad Countdown", {0.5f, 1.0f}, {50, -30}, {200, 26}, "", 17, rgb(0xFFD54F));
  countdown_->alignment = "middle-right";

  GameObject& track = element(view, "Ad Progress Track", {0.5f, 1.0f}, {0, -58}, {480, 4});
  paint(track, rgb(0xFFFFFF, 0.15f));
  progress_ = &paint(element(track, "Ad Progress", {0.5f, 0.5f}, {0, 0}, {480, 4}), rgb(0xFFD54F));
  progress_->fillAmount = 0.0f;

  GameObject& close = element(view, "Ad Close", {1.0f, 1.0f}, {-32, -30}, {44, 44});
  paint(close, rgb(0x37474F), "circle", true);
  // The callback is looked up at click time, so this one button serves every present(), and a
  // click while none is set does nothing.
  close.addComponent<Button>().addListener([this] {
    if (onClose_) onClose_();
  });
  label(close, "Ad Close X", {0.5f, 0.5f}, {0, 1}, {44, 44}, "X", 22, rgb(0xFFFFFF));
  close.setActive(false);
  close_ = &close;

  // The card: a picture of a level, the game's name, a line and the install button.
  GameObject& card = element(view, "Ad Card", {0.5f, 0.5f}, {0, -10}, {420, 640});
  paint(card, rgb(0xF4F6F8), "panel");

  GameObject& picture = element(card, "Ad Picture", {0.5f, 1.0f}, {0, -175}, {384, 320});
  paint(picture, rgb(0x2E9E48), "panel");
  const AdCreative& ad = adCreative();
  // The builder is optional; without it the plain painted panel stays. It runs before the level
  // caption is created, so the caption is added after the creative's own children.
  if (ad.picture) ad.picture(picture);
  level_ = &label(picture, "Ad Level", {0.5f, 0.0f}, {0, 22}, {360, 34}, "", 26, rgb(0xFFFFFF));
  level_->shadow = true;

  label(card, "Ad Title", {0.5f, 1.0f}, {0, -380}, {400, 60}, ad.title, 50, rgb(0x1B5E20));
  label(card, "Ad Line", {0.5f, 1.0f}, {0, -440}, {380, 60}, ad.line, 19, rgb(0x455A64), false);
  GameObject& install = element(card, "Ad Install", {0.5f, 0.0f}, {0, 88}, {280, 68});
  paint(install, rgb(0xFF8F00), "round", true);
  install.addComponent<Button>().addListener([this] {
    if (onClick_) onClick_();
  });
  label(install, "Ad Install Text", {0.5f, 0.5f}, {0, 0}, {280, 68}, ad.button, 28, rgb(0xFFFFFF));
  label(card, "Ad Footer", {0.5f, 0.0f}, {0, 26}, {380, 24}, ad.footer, 14, rgb(0x90A4AE), false);
  view.setActive(false);

  // --- the banner strip, top right ---
  GameObject& banner = element(root, "Ad Banner", {1.0f, 1.0f}, {-160, -25}, {320, 50});
  paint(banner, rgb(0x13315C), "round", true);
  if (!ad.bannerSprite.empty()) {
    paint(element(banner, "Ad Banner Picture", {0.0f, 0.5f}, {28, 0}, {36, 36}), rgb(0xFFFFFF), ad.bannerSprite.c_str());
  }
  label(banner, "Ad Banner Text", {0.5f, 0.5f}, {6, 0}, {220, 40}, ad.bannerText, 17, rgb(0xFFFFFF));
  GameObject& bannerBadge = element(banner, "Ad Banner Badge", {1.0f, 0.5f}, {-24, 0}, {34, 20});
  paint(bannerBadge, rgb(0xFFC107), "round");
  label(bannerBadge, "Ad Banner Badge Text", {0.5f, 0.5f}, {0, 0}, {34, 20}, "Ad", 13, rgb(0x1A1A1A));
  banner.setActive(false);
  banner_ = &banner;
}

void AdScreen::present(const AdCard& card, std::function<void()> onClose, std::function<void()> onClick) {
  onClose_ = std::move(onClose);
  onClick_ = std::move(onClick);
  kind_->text = card.kind;
  level_->text = card.levelName;
  countdown_->text.clear();
  close_->setActive(false);
  view_->setActive(true);
  if (!presenting_) {
    world().suspend(this);  // the game stands still under the ad, as a phone pauses the app
    input().capture(view_);
  }
  presenting_ = true;
}

void AdScreen::setCountdown(const std::string& text, bool closable, float progress) {
  countdown_->text = text;
  // Clamped to 0..1: -0.2 fills nothing, 0.4 stays 0.4 and 1.3 fills the whole bar.
  progress_->fillAmount = progress < 0.0f ? 0.0f : progress > 1.0f ? 1.0f : progress;
  close_->setActive(closable);
}

void AdScreen::dismiss() {
  if (!presenting_) return;
  presenting_ = false;
  view_->setActive(false);
  input().release(view_);
  world().resume(this);
  onClose_ = nullptr;
  onClick_ = nullptr;
}

void AdScreen::setBanner(bool shown) {
  // Acts only on a change, so callers may repeat the same value freely.
  if (banner_->activeSelf() != shown) banner_->setActive(shown);
}

bool AdScreen::bannerShown() const { return banner_->activeSelf(); }

void AdScreen::onDestroy() {
  if (presenting_) {
    input().release(view_);
    world().resume(this);
  }
  presenting_ = false;
}

}  // namespace engine
