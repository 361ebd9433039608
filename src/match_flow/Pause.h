// The pause window's buttons and the continue-by-video offer of a level scene. When a level is
// about to be lost the kick controller (or the opponent) starts the offer: 1 s later play stops
// and a panel offers a rewarded video. Accepting asks the ads service for it, and the service
// calls VideoBtnClick() once it has been watched: play resumes with the level restored to a
// playable state that depends on the level. Declining, or no video to show, opens the lost
// window.
//
// Contract:
//  - start() publishes `instance` and registers the continue with the ads service (code 600:
//    VideoBtnClick() on the window that asked, while it is the level's). Level scenes carry
//    exactly one Pause; the kick controller (`throwManager::instance`) is part of the same scene
//    and is used through `->`.
//  - `isvideo` is set by whoever starts the offer and cleared only by VideoBtnClick(): while it
//    is set the kick controller makes no other offer, so a declined offer is the last one of the
//    level and an accepted one lets a new offer come.
//  - VideoButton() is a routine that runs on the component that starts it: 1 s of game time,
//    then the time scale 0 and "isvideo" on `VideoAnim`.
//  - Button handlers (PauseAnimation, Continue, Mode, Retry, Home, YesVideo, NoVideo) and
//    VideoBtnClick run on the main loop; scene loads they ask for happen at the end of the frame.
//  - The ads service (`ZetrovaSdk::instance`) is optional: without it no advertisement is shown
//    on leaving and YesVideo() declines.
#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

namespace game {

class Pause : public engine::Component {
  ENGINE_COMPONENT(Pause)
 public:
  static inline engine::Ref<Pause> instance;
  engine::Ref<engine::Animator> VideoAnim;  // the offer panel: "isvideo" opens, "isvideoclose" closes
  bool isvideo = false;                     // an offer was made in this level and not accepted

  void reflect(engine::Reflector& r) override;
  void start() override;

  // The pause window (the kick controller's `ispause` and `pauseanim`).
  void PauseAnimation();
  void Continue();
  // Leaving: the mode screen, the same level again, the home screen.
  void Mode();
  void Retry();
  void Home();
  // The offer.
  engine::Routine VideoButton();
  void YesVideo();
  void NoVideo();
  // Called by the ads service when the video has been watched.
  void VideoBtnClick();

 private:
  // Each step is skipped when its reference is empty (warned once per field).
  void leaveAd();
  void restoreLevel();
};

}  // namespace game
