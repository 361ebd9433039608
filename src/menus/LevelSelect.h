// A level list screen ("LevelMode1", "LevelMode2"): the buttons of the chosen mode unlock by
// that mode's cleared-level count and show the stars earned so far; a tap opens the level's
// preview panel with a picture of the level and its play button.
//
// Contract (the level buttons are the children of this object, child i = level index i):
//  - start(): every child's Button becomes non-interactable; `instance` is published; the key
//    mode + "Levelclearedcount" is seeded with 0 when absent and read as c; children 0 to c
//    become interactable, lose their lock image and show the stars stored under
//    mode + i + "star1" (1 to 3; any other rating shows none). Children past the last are
//    skipped. Nothing is cached: every visit reads the store again.
//  - LevelAniamtion(level): opens the preview ("isopen" on `levelanim`), plays effect 8 and
//    shows the level's picture; once the panel has been closed it also hides the play button of
//    the button that started last, as authored.
//  - PlayerLevel(level): shows `imagelist[level]` (a sprite name, pictures are "picture:NAME")
//    in `levelimagechange`, followed by `characterSuffixes[c]` for the chosen character c (the
//    stored "PreferedModel"), so that the preview shows the player's own footballer; a c
//    outside the suffixes adds nothing.
//  - btnTouch(buildIndex): loads that scene.
//  - closeBtn(): closes the preview ("isclose") and remembers it in `isclose`.
// A level number outside `imagelist` or `btnlist` is a warning; the rest of the call goes on.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class LevelSelect : public engine::Component {
  ENGINE_COMPONENT(LevelSelect)
 public:
  static inline engine::Ref<LevelSelect> instance;
  engine::Ref<engine::Animator> levelanim;
  std::vector<std::string> imagelist;                    // preview sprite of each level
  std::vector<std::string> characterSuffixes;            // added to it, by chosen character
  std::vector<engine::Ref<engine::GameObject>> btnlist;  // the preview's play button of each level
  engine::Ref<engine::Image> levelimagechange;
  bool isclose = false;

  void reflect(engine::Reflector& r) override;
  void start() override;

  void LevelAniamtion(int level);
  void PlayerLevel(int level);
  void btnTouch(int level);
  void closeBtn();

 private:
  void showStars(int levelIndex);
  engine::GameObject* playButton(int level);
};

}  // namespace game
