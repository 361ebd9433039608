// The instant replay (see InstantReplay.h). Depends on the engine (the World's view camera,
// the store, the input, transforms), the store keys and the kick controller's points.
#include "level_play/InstantReplay.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"
#include "level_play/throwManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/TextMesh.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

namespace game {

void InstantReplay::reflect(engine::Reflector& r) {
  engine::field(r, "ball", ball);
  engine::field(r, "ghost", ghost);
  engine::field(r, "replayCamera", replayCamera);
  engine::field(r, "mark", mark);
}

void InstantReplay::start() {
  if (ghost) ghost->setActive(false);
  if (mark) mark->setActive(false);
  if (throwManager::instance) lastPoints_ = throwManager::instance->targetcount;
}

bool InstantReplay::enabled() const { return prefs().getInt(keys::kInstantReplay, 1) != 0; }

float InstantReplay::replaySeconds() {
  const float fast = kLeadSeconds - kSlowSeconds;
  return fast + (kSlowSeconds + kAfterSeconds) / kSlowRate;
}

void InstantReplay::update() {
  const float now = static_cast<float>(time().unscaledTimePrecise());
  keep();
  if (throwManager::instance) {
    const int points = throwManager::instance->targetcount;
    if (points > lastPoints_ && markAt_ < 0.0f && !showing_) {
      markAt_ = now;
      // The best shot: the most points, the latest of equals.
      if (points - lastPoints_ >= bestPoints_) {
        bestPoints_ = points - lastPoints_;
        bestAt_ = now;
      }
    }
    lastPoints_ = points;
  }
  if (!showing_ && markAt_ >= 0.0f && now >= markAt_ + kAfterSeconds) {
    const std::deque<Sample>& kept = kept_.samples;
    if (!kept.empty() && kept.front().time <= markAt_ - kLeadSeconds + 0.5f) {
      // The best shot's way is kept for SHARE, whether its replay is shown or not.
      if (markAt_ == bestAt_) {
        best_.shotAt = markAt_;
        best_.samples.assign(std::lower_bound(kept.begin(), kept.end(), markAt_ - kLeadSeconds,
                                              [](const Sample& a, float t) { return a.time < t; }),
                             kept.end());
      }
      if (enabled()) {
        kept_.shotAt = markAt_;
        begin();
      }
    }
    markAt_ = -1.0f;
  }
  if (!showing_) return;
  // A press skips the replay; the game sees it as it would anyway.
  if (!world().makingClip() && (input().getMouseButtonDown() || input().backPressed())) {
    finish();
    return;
  }
  const float dt = time().unscaledDeltaTime();
  const bool slow = pathStart_ + pathTime_ >= kept_.shotAt - kSlowSeconds;
  pathTime_ += dt * (slow ? kSlowRate : 1.0f);
  if (pathStart_ + pathTime_ >= kept_.shotAt + kAfterSeconds) {
    finish();
    return;
  }
  hideWorldTexts();  // also those that came during the replay
  const Sample s = sampleAt(kept_.samples, pathStart_ + pathTime_);
  ghost->transform().setPositionAndRotation(s.position, s.rotation);
}

void InstantReplay::hideWorldTexts() {
  for (engine::TextMesh* t : world().findObjectsOfType<engine::TextMesh>()) {
    if (!t->enabled()) continue;
    t->setEnabled(false);
    hidden_.push_back(t->ref<engine::TextMesh>());
  }
}

void InstantReplay::showWorldTexts() {
  for (const auto& t : hidden_)
    if (engine::TextMesh* text = t.get()) text->setEnabled(true);
  hidden_.clear();
}

void InstantReplay::keep() {
  if (!ball) return;
  const float now = static_cast<float>(time().unscaledTimePrecise());
  std::deque<Sample>& kept = kept_.samples;
  kept.push_back({now, ball->transform().position(), ball->transform().rotation()});
  while (!kept.empty() && kept.front().time < now - kKeptSeconds) kept.pop_front();
}

void InstantReplay::begin() {
  if (!ghost || !replayCamera || !mark) return;
  pathStart_ = aimCamera(kept_);
  pathTime_ = 0.0f;
  ghost->setActive(true);
  const Sample s = sampleAt(kept_.samples, pathStart_);
  ghost->transform().setPositionAndRotation(s.position, s.rotation);
  mark->setActive(true);
  world().setViewCamera(replayCamera);
  hideWorldTexts();
  showing_ = true;
}

float InstantReplay::aimCamera(const Path& path) {
  const float start = std::max(path.samples.front().time, path.shotAt - kLeadSeconds);
  // Beside the goal and a little before it, at the height of a stand's first rows, looking
  // at the last part of the ball's way: its curve, the goal mouth and the keeper.
  const glm::vec3 from = sampleAt(path.samples, start).position;
  const glm::vec3 to = sampleAt(path.samples, path.shotAt).position;
  glm::vec3 along = to - from;
  along.y = 0.0f;
  along = glm::length(along) > 0.01f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 side = glm::normalize(glm::cross(up, along));
  const glm::vec3 eye = glm::vec3(to.x, 0.0f, to.z) - along * kCameraBack + side * kCameraSide + up * kCameraHeight;
  const glm::vec3 look = glm::vec3(to.x, 1.0f, to.z) - along * kLookBack;
  replayCamera->transform().setPositionAndRotation(eye, glm::quatLookAtLH(glm::normalize(look - eye), up));
  return start;
}

float InstantReplay::pathTimeAt(const Path& path, float start, float seconds) {
  // As update() plays it: at full speed up to kSlowSeconds before the mark, then slowed.
  const float fast = std::max(0.0f, path.shotAt - kSlowSeconds - start);
  const float t = seconds <= fast ? start + seconds : start + fast + (seconds - fast) * kSlowRate;
  return std::min(t, path.shotAt + kAfterSeconds);
}

bool InstantReplay::poseBestShot(float seconds) {
  if (best_.samples.empty() || !ghost || !replayCamera) return false;
  const float start = aimCamera(best_);
  const Sample s = sampleAt(best_.samples, pathTimeAt(best_, start, seconds));
  ghost->setActive(true);
  ghost->transform().setPositionAndRotation(s.position, s.rotation);
  world().setViewCamera(replayCamera);
  hideWorldTexts();  // the clip shows the shot, not the points floating over the live game
  return true;
}

void InstantReplay::restoreView() {
  if (!ghost || !replayCamera) return;
  if (!showing_) {
    ghost->setActive(false);
    world().setViewCamera(nullptr);
    showWorldTexts();
    return;
  }
  aimCamera(kept_);
  const Sample s = sampleAt(kept_.samples, pathStart_ + pathTime_);
  ghost->transform().setPositionAndRotation(s.position, s.rotation);
}

void InstantReplay::finish() {
  showing_ = false;
  pathTime_ = 0.0f;
  if (ghost) ghost->setActive(false);
  if (mark) mark->setActive(false);
  world().setViewCamera(nullptr);
  showWorldTexts();
}

InstantReplay::Sample InstantReplay::sampleAt(const std::deque<Sample>& samples, float t) {
  auto after = std::lower_bound(samples.begin(), samples.end(), t, [](const Sample& s, float v) { return s.time < v; });
  if (after == samples.begin()) return samples.front();
  if (after == samples.end()) return samples.back();
  const Sample& a = *(after - 1);
  const Sample& b = *after;
  const float k = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
  return {t, glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k)};
}

}  // namespace game
