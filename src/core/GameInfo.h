// The game's identity as the runner shows it: the executable's and the data folder's name, the
// window's title, and the environment variable that may point at the scenes folder.
#pragma once

#include "platform/runner/Runner.h"

namespace game {

engine::AppIdentity gameIdentity();

}  // namespace game
