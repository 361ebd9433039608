// The test ad network's screen: a full-screen ad drawn over the game, and a banner strip in the
// top-right corner. It is a component on a child of the object that hosts it (the game's ads
// service, which survives scene loads), so an ad asked for right after a scene load stays up.
// Depends on the engine core, the UI components and the input.
//
// Contract:
//  - awake() builds its UI under its own object: a Canvas above every other (sort order
//    30000), the full-screen view (hidden) and the banner strip (hidden).
//  - present(card, onClose, onClick) shows the view: a generated card for one of the game's
//    levels with the ad's kind, a count-down and, once setCountdown(..., true) says so, the
//    close button, an object named "Ad Close". While the view is up the World is suspended
//    (World::suspend: the game's clock, routines, physics and sound stand still, as a phone
//    pauses an app under an ad) and the view captures the input (the game sees no pointer,
//    touch or back key; only the view's buttons click). onClose runs when "Ad Close" is clicked, onClick for the card's button; both
//    on the main thread.
//  - dismiss() hides the view, gives the input back and resumes the World, where it stood.
//  - setBanner(shown) shows or hides the banner strip; it takes taps but not the input.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class Image;
class Text;

// What the card advertises, set by the game (setAdCreative) before an ad screen wakes: the
// texts and a builder of the picture (called once with the picture's element, 384 x 320).
struct AdCreative {
  std::string title = "ADVERTISEMENT";
  std::string line;
  std::string button = "OPEN";
  std::string footer = "Test ad";
  std::string bannerText = "Advertisement";
  std::string bannerSprite;  // a UI sprite at the banner's left, "" for none
  std::function<void(GameObject& picture)> picture;
};
void setAdCreative(AdCreative creative);
const AdCreative& adCreative();

struct AdCard {
  std::string kind;       // "REWARDED VIDEO", "ADVERTISEMENT", ...
  std::string levelName;  // the level the card shows ("Level 12")
};

class AdScreen : public Component {
  ENGINE_COMPONENT(AdScreen)
 public:
  void awake() override;
  void onDestroy() override;

  void present(const AdCard& card, std::function<void()> onClose, std::function<void()> onClick);
  // The count-down's text, whether the close button shows, and the bar of time played (0..1).
  void setCountdown(const std::string& text, bool closable, float progress);
  void dismiss();
  bool presenting() const { return presenting_; }
  void setBanner(bool shown);
  bool bannerShown() const;

  // Small builders of the card's UI, for the creative's picture too: an element of `parent`
  // anchored at `anchor` (0..1 of the parent), moved by `offset` and sized; its Image; a colour
  // from 0xRRGGBB.
  static GameObject& element(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
  static Image& paint(GameObject& o, glm::vec4 color, const char* sprite = "", bool takesPointer = false);
  static glm::vec4 rgb(unsigned hex, float alpha = 1.0f);

 private:
  void build();
  GameObject* view_ = nullptr;
  GameObject* close_ = nullptr;
  GameObject* banner_ = nullptr;
  Text* kind_ = nullptr;
  Text* level_ = nullptr;
  Text* countdown_ = nullptr;
  Image* progress_ = nullptr;
  std::function<void()> onClose_;
  std::function<void()> onClick_;
  bool presenting_ = false;
};

}  // namespace engine
