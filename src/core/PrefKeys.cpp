// Composition of the game's preference keys: parts joined as they are, numbers in plain
// decimal. Depends on the standard library only.
#include "core/PrefKeys.h"

namespace game::keys {
namespace {

std::string join(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size() + d.size());
  out.append(a).append(b).append(c).append(d);
  return out;
}

// std::to_string(int) is exactly the rule: decimal, '-' only when negative, no padding.
std::string num(int v) { return std::to_string(v); }

}  // namespace

std::string levelClearedCount(int mode) { return join(num(mode), "Levelclearedcount"); }
std::string star(int mode, int levelIndex) { return join(num(mode), num(levelIndex), "star1"); }
std::string starNoMode(int levelIndex) { return join(num(levelIndex), "star1"); }
std::string modeStars(int mode) { return join("Mode", num(mode)); }
std::string levelUnlocked(std::string_view levelText) { return join(kLevel, levelText); }
std::string levelStar(int n, std::string_view levelText) { return join("LevleStar", num(n), levelText); }
std::string levelScore(std::string_view levelText) { return join(kLevel, levelText, "_score"); }
std::string lockFlag(int world, int level) { return join("level", num(world), ":", num(level)); }
std::string ballPurchase(int purchaseIndex) { return join("BallPurchase_", num(purchaseIndex)); }
std::string purchase(int i) { return join("Purchase_", num(i)); }
std::string owned(int itemIndex) { return join("Owned", num(itemIndex)); }

}  // namespace game::keys
