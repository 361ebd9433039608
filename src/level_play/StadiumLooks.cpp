// The table of stadium looks (see StadiumLooks.h). The figures were set by eye on headless
// screenshots of the levels: the night's pitch stays as bright as the day's under the
// floodlights, only the sky and the stands go dark.
#include "level_play/StadiumLooks.h"

namespace game {

const std::vector<StadiumLookPlan>& stadiumLooks() {
  static const std::vector<StadiumLookPlan> looks = {
      {"day",
       {0.494f, 0.714f, 0.910f, 1.0f},
       {52.0f, 25.0f, 0.0f},
       {1.0f, 0.97f, 0.9f},
       1.0f,
       {0.42f, 0.45f, 0.5f},
       1.0f,
       false,
       false},
      {"dusk",
       {0.93f, 0.58f, 0.42f, 1.0f},
       {36.0f, -35.0f, 0.0f},
       {1.0f, 0.78f, 0.55f},
       0.95f,
       {0.5f, 0.44f, 0.5f},
       0.85f,
       false,
       false},
      {"night",
       {0.035f, 0.05f, 0.12f, 1.0f},
       {78.0f, 10.0f, 0.0f},
       {0.96f, 0.98f, 1.0f},
       0.92f,
       {0.36f, 0.38f, 0.46f},
       0.55f,
       true,
       false},
      {"indoor",
       {0.13f, 0.14f, 0.17f, 1.0f},
       {72.0f, 15.0f, 0.0f},
       {1.0f, 0.99f, 0.95f},
       0.85f,
       {0.46f, 0.46f, 0.5f},
       1.0f,
       false,
       true},
  };
  return looks;
}

const StadiumLookPlan* findStadiumLook(std::string_view name) {
  for (const StadiumLookPlan& look : stadiumLooks())
    if (look.name == name) return &look;
  return nullptr;
}

}  // namespace game
