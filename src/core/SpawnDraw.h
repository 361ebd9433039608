// The draw shared by the ring and coin spawners: show a number of distinct children picked at
// random among those not shown yet. Depends on the engine core and the world's random numbers.
//
// Contract: called from a component callback or routine on the main thread. Children that have
// been destroyed since they were collected are skipped when shown or hidden. The draw never
// loops forever: when fewer children are left than asked for, it shows those there are and
// says so with a warning.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {
class Random;
}

namespace game::spawn {

using Children = std::vector<engine::Ref<engine::GameObject>>;

// The direct children of `parent`, in child order.
Children directChildren(engine::GameObject& parent);
void showAll(const Children& children);
void hideAll(const Children& children);

// Shows `count` children whose indices are not in `shown`: each index is drawn uniformly from
// 0 up to the number of children, again until it is not in `shown`; it is then stored in
// `last`, its child is shown and the index is appended to `shown`. `who` names the spawner in
// the warning given when fewer than `count` children are left.
void showDistinct(engine::Random& random, const Children& children, std::vector<int>& shown, int count, int& last,
                  std::string_view who);

}  // namespace game::spawn
