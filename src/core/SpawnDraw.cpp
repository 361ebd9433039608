// The spawners' shared draw of distinct children (see SpawnDraw.h). Depends on the engine core,
// its random generator and the diagnostics log.
#include "core/SpawnDraw.h"

#include <algorithm>
#include <string>

#include "core/ComponentSteps.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace game::spawn {

Children directChildren(engine::GameObject& parent) {
  Children out;
  for (engine::Transform* child : parent.transform().children()) out.push_back(child->gameObject().ref());
  return out;
}

namespace {
void setShown(const Children& children, bool shown) {
  for (const auto& c : children) setShownIfAny(c, shown);
}
}  // namespace

void showAll(const Children& children) { setShown(children, true); }
void hideAll(const Children& children) { setShown(children, false); }

void showDistinct(engine::Random& random, const Children& children, std::vector<int>& shown, int count, int& last,
                  std::string_view who) {
  const int n = static_cast<int>(children.size());
  auto isShown = [&](int i) { return std::find(shown.begin(), shown.end(), i) != shown.end(); };
  int left = 0;
  for (int i = 0; i < n; ++i) left += isShown(i) ? 0 : 1;
  if (count > left) {
    engine::warn(std::string(who) + ": " + std::to_string(count) + " to show but only " + std::to_string(left) + " of its " +
                 std::to_string(n) + " children are not shown yet; showing " + std::to_string(left));
    count = left;
  }
  for (int k = 0; k < count; ++k) {
    int index = random.range(0, n);
    while (isShown(index)) index = random.range(0, n);  // ends: at least one index is free
    last = index;
    if (auto* o = children[static_cast<size_t>(index)].get()) o->setActive(true);
    shown.push_back(index);
  }
}

}  // namespace game::spawn
