// The model lists of the choice components (the characters, the level's balls, the shop's and
// the picker's balls): the children of one object, one of them shown as the player's choice.
// Depends on the engine core and the debug log.
//
// A stored choice can name a model that is not there (a store written by a game with more
// balls, or edited by hand). It is never used to index the list: the first model is shown and
// the choice reads as 0, so that everything that follows the choice (the keeper's dives, the
// magic ball) acts on a model that exists. The caller warns once per component.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

using ModelList = std::vector<engine::Ref<engine::GameObject>>;

// The children of `parent`, in order.
ModelList childModels(engine::GameObject& parent);

// Whether `index` names one of the models.
bool namesModel(const ModelList& models, int index);

// `index` when it names a model, else 0 (with one warning naming `who`, the stored key and
// the value; `warned` records that it was given). Shows the model it returns; hides nothing.
int showChosenModel(const ModelList& models, int index, const std::string& who, const char* key, bool& warned);

}  // namespace game
