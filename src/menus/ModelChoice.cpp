// Choosing one model of a list by a stored index, safely (see ModelChoice.h).
#include "menus/ModelChoice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace game {

// Turns an object's direct children into a list and activates the one a stored index names.
// childModels builds the list; showChosenModel uses namesModel to check the index before touching
// any element.
ModelList childModels(engine::GameObject& parent) {
  ModelList out;
  for (engine::Transform* child : parent.transform().children()) out.push_back(child->gameObject().ref());
  return out;
}

bool namesModel(const ModelList& models, int index) { return index >= 0 && index < static_cast<int>(models.size()); }

int showChosenModel(const ModelList& models, int index, const std::string& who, const char* key, bool& warned) {
  if (!namesModel(models, index)) {
    if (!warned) {
      warned = true;
      engine::warn(who + ": the stored " + key + " " + std::to_string(index) + " names none of its " +
                   std::to_string(models.size()) + " models; the first one is shown");
    }
    // With three models, a stored 5 becomes 0 here, so the caller also gets 0 back. An empty list
    // still needs its own exit below.
    index = 0;
  }
  if (models.empty()) return 0;
  if (auto* m = models[static_cast<size_t>(index)].get()) m->setActive(true);
  return index;
}

}  // namespace game
