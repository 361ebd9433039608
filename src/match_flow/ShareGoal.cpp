// SHARE (see ShareGoal.h). Depends on the engine's scene manager and UI text, and the instant
// replay.
#include "match_flow/ShareGoal.h"

#include <filesystem>

#include "level_play/InstantReplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/lang/Language.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiComponents.h"

namespace game {

void ShareGoal::reflect(engine::Reflector& r) {
  engine::field(r, "where", where);
  engine::method(r, "Share", this, &ShareGoal::Share);
}

void ShareGoal::Share() {
  InstantReplay* replay = nullptr;
  for (const auto& o : world().objects()) {
    if (o->alive() && (replay = o->getComponent<InstantReplay>())) break;
  }
  std::string said = engine::shown("No goal to share yet");
  if (replay && replay->bestShotAt() >= 0.0f) {
    const double from = replay->bestShotAt() + InstantReplay::kAfterSeconds + kIntoReplaySeconds;
    // Where the run makes the frames itself: the best shot's replay, from the same moment on.
    const engine::ClipPose pose = [replay](double seconds) {
      return replay->poseBestShot(kIntoReplaySeconds + static_cast<float>(seconds));
    };
    const engine::SharedClip shared = scenes().shareClip(from, pose);
    replay->restoreView();
    said = saidOf(shared);
  }
  if (engine::Text* text = where.get()) text->text = said;
}

std::string ShareGoal::saidOf(const engine::SharedClip& shared) {
  switch (shared.kind) {
    case engine::SharedClip::Kind::Saved:
      return engine::fill(engine::shown("Saved in {folder}"),
                          {std::filesystem::path(shared.where).parent_path().filename().string()});
    case engine::SharedClip::Kind::Downloaded: return engine::shown("Downloaded");
    case engine::SharedClip::Kind::Failed: break;
  }
  return engine::shown("The goal could not be saved");
}

}  // namespace game
