// The game's identity, shared by the runner and the data folder.
#include "core/GameInfo.h"

namespace game {
const char* gameName() { return "football"; }
}  // namespace game
