// The mode screens' star totals: the sum of each mode's level ratings (see LoadNextLevel.h).
//
// Contract: on start the music's volume becomes 0.357; each frame the current mode's total
// (all fifteen of its levels, 0 to 14, ratings 1 to 3 only) is recomputed and stored ("Mode1"
// or "Mode2") when it changed, and both stored totals are shown on `starMode1` and `starMode2` (an empty one is
// skipped with one warning).
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ModeStarsCounting : public engine::Component {
  ENGINE_COMPONENT(ModeStarsCounting)
 public:
  int countingMode1 = 0;
  int countingMode2 = 0;
  engine::Ref<engine::Text> starMode1, starMode2;

  void reflect(engine::Reflector& r) override;
  void start() override;
  void update() override;

 private:
  int modeTotal(int mode) const;
  void storeTotal(std::string_view key, int total);
  void show(const engine::Ref<engine::Text>& text, const char* field, int value);
};

}  // namespace game
