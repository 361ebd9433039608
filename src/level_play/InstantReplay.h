// The instant replay: after a goal or a target hit, the shot is seen again for about 4 s from
// a camera beside the goal, slowing down over the last half second before the ball got there,
// with a "REPLAY" mark. It is only a view: the picture is drawn through the replay camera
// (World::setViewCamera) with a copy of the ball (`ghost`, a mesh without a body) flown along
// the path the ball took, while the level goes on unchanged beneath it; the game's rules, its
// clock, its input and its main camera never see it. A press of the pointer skips it (and
// reaches the game as usual), except in a run that makes a clip of itself (World::makingClip).
//
// Contract:
//  - Every frame the ball's position and rotation are kept for the last kKeptSeconds of
//    unscaled time. A rise of the kick controller's points (throwManager::targetcount, raised
//    by each goal and each target hit) marks the shot; kAfterSeconds later the replay starts,
//    over the kept path from kLeadSeconds before the mark to kAfterSeconds after it.
//  - The replay runs on unscaled time: at full speed, then at kSlowRate from kSlowSeconds
//    before the mark. A new mark during a replay waits for its end.
//  - Off when the store's keys::kInstantReplay holds 0 (the pause window's switch); on
//    otherwise. A headless run computes the same replay; nothing of it is drawn.
#pragma once

#include <deque>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

namespace game {

class InstantReplay : public engine::Component {
  ENGINE_COMPONENT(InstantReplay)
 public:
  static constexpr float kKeptSeconds = 4.0f;
  static constexpr float kLeadSeconds = 2.6f;
  static constexpr float kAfterSeconds = 0.4f;
  static constexpr float kSlowSeconds = 0.6f;
  static constexpr float kSlowRate = 0.35f;
  // The camera, from the point the ball reached when the shot counted: metres back towards the
  // kicker (negative: behind the goal), to the side and up; it looks at the pitch kLookBack
  // metres before that point, so that the ball comes towards it over the keeper's shoulder.
  static constexpr float kCameraBack = -6.5f;
  static constexpr float kCameraSide = 2.0f;
  static constexpr float kCameraHeight = 2.6f;
  static constexpr float kLookBack = 9.0f;

  engine::Ref<engine::GameObject> ball;      // authored: the kicked ball
  engine::Ref<engine::GameObject> ghost;     // authored: the ball's look, no body; hidden
  engine::Ref<engine::Camera> replayCamera;  // authored: the replay's camera; its object hidden
  engine::Ref<engine::GameObject> mark;      // authored: the "REPLAY" mark; hidden

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

  bool showing() const { return showing_; }
  // Where the replay is: seconds of the kept path since its start (0 when not showing).
  float pathTime() const { return pathTime_; }

  // The unscaled time the best shot of the level counted (the most points, the latest of
  // equals), or < 0 before the first; its replay starts kAfterSeconds later.
  float bestShotAt() const { return bestAt_; }

  // Sets the picture of the best shot's replay as it was `seconds` into it (its camera and the
  // copy of the ball; kept when the shot counted, also with the replay switched off), for a
  // picture made at once (SHARE); false before the first shot. restoreView() gives back what
  // the screen showed before: the replay that is showing, or the main camera.
  bool poseBestShot(float seconds);
  void restoreView();

  // Whether the player has the replay on (the store's switch).
  bool enabled() const;
  // The replay's length in unscaled seconds: the kept path played at full speed, then slowed.
  static float replaySeconds();

 private:
  struct Sample {
    float time;
    glm::vec3 position;
    glm::quat rotation;
  };
  // A shot's way: its samples and the time it counted.
  struct Path {
    std::deque<Sample> samples;
    float shotAt = 0.0f;
  };
  void keep();
  void begin();
  void finish();
  // The replay camera placed for `path`; the start of the part of it that the replay shows.
  float aimCamera(const Path& path);
  // The time on `path` that the replay shows `seconds` after it began at `start`.
  static float pathTimeAt(const Path& path, float start, float seconds);
  static Sample sampleAt(const std::deque<Sample>& samples, float time);
  // The world texts (a coin's floating points) are the live game's: undrawn while the replay or
  // a clip's pose shows, drawn again after.
  void hideWorldTexts();
  void showWorldTexts();

  Path kept_;  // the last kKeptSeconds; shotAt is the showing replay's mark
  Path best_;  // the best shot's way, from kLeadSeconds before it counted to kAfterSeconds after
  int lastPoints_ = 0;
  float markAt_ = -1.0f;
  float bestAt_ = -1.0f;
  int bestPoints_ = 0;  // the unscaled time of the shot waiting for its replay, or < 0
  bool showing_ = false;
  float pathStart_ = 0.0f, pathTime_ = 0.0f;
  std::vector<engine::Ref<engine::TextMesh>> hidden_;  // world texts undrawn while the replay shows
};

}  // namespace game
