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
    if (enabled() && !kept_.empty() && kept_.front().time <= markAt_ - kLeadSeconds + 0.5f) {
      shotAt_ = markAt_;
      begin();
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
  const bool slow = pathStart_ + pathTime_ >= shotAt_ - kSlowSeconds;
  pathTime_ += dt * (slow ? kSlowRate : 1.0f);
  if (pathStart_ + pathTime_ >= shotAt_ + kAfterSeconds) {
    finish();
    return;
  }
  hideWorldTexts();  // also those that came during the replay
  const Sample s = sampleAt(pathStart_ + pathTime_);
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
  kept_.push_back({now, ball->transform().position(), ball->transform().rotation()});
  while (!kept_.empty() && kept_.front().time < now - kKeptSeconds) kept_.pop_front();
}

void InstantReplay::begin() {
  if (!ghost || !replayCamera || !mark) return;
  pathStart_ = std::max(kept_.front().time, shotAt_ - kLeadSeconds);
  pathTime_ = 0.0f;
  // Beside the goal and a little before it, at the height of a stand's first rows, looking
  // at the last part of the ball's way: its curve, the goal mouth and the keeper.
  const glm::vec3 from = sampleAt(pathStart_).position;
  const glm::vec3 to = sampleAt(shotAt_).position;
  glm::vec3 along = to - from;
  along.y = 0.0f;
  along = glm::length(along) > 0.01f ? glm::normalize(along) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 side = glm::normalize(glm::cross(up, along));
  const glm::vec3 eye = glm::vec3(to.x, 0.0f, to.z) - along * kCameraBack + side * kCameraSide + up * kCameraHeight;
  const glm::vec3 look = glm::vec3(to.x, 1.0f, to.z) - along * kLookBack;
  replayCamera->transform().setPositionAndRotation(eye, glm::quatLookAtLH(glm::normalize(look - eye), up));
  ghost->setActive(true);
  ghost->transform().setPositionAndRotation(from, sampleAt(pathStart_).rotation);
  mark->setActive(true);
  world().setViewCamera(replayCamera);
  hideWorldTexts();
  showing_ = true;
}

void InstantReplay::finish() {
  showing_ = false;
  pathTime_ = 0.0f;
  if (ghost) ghost->setActive(false);
  if (mark) mark->setActive(false);
  world().setViewCamera(nullptr);
  showWorldTexts();
}

InstantReplay::Sample InstantReplay::sampleAt(float t) const {
  auto after = std::lower_bound(kept_.begin(), kept_.end(), t, [](const Sample& s, float v) { return s.time < v; });
  if (after == kept_.begin()) return kept_.front();
  if (after == kept_.end()) return kept_.back();
  const Sample& a = *(after - 1);
  const Sample& b = *after;
  const float k = b.time > a.time ? (t - a.time) / (b.time - a.time) : 0.0f;
  return {t, glm::mix(a.position, b.position, k), glm::slerp(a.rotation, b.rotation, k)};
}

}  // namespace game
