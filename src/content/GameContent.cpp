// The game's content, registered once (see GameContent.h).
#include "content/GameContent.h"

#include "content/FootballerMeshes.h"
#include "content/GameAdCreative.h"
#include "content/GameMeshes.h"
#include "content/GameSounds.h"
#include "content/GameSprites.h"
#include "content/GameTextures.h"
#include "content/TrainingPictures.h"

namespace game {

// Runs the registrations inside the initialiser of a function-local static, so the language runs
// them on the first call, makes concurrent first callers wait until they finish, and skips them on
// later calls.
void registerGameContent() {
  static const bool registered = [] {
    registerGameMeshes();
    figure::registerFootballerMeshes();
    registerGameTextures();
    registerGameSprites();
    registerTrainingPictures();
    registerGameSounds();
    registerGameAdCreative();
    return true;
  }();
  (void)registered;
}

}  // namespace game
