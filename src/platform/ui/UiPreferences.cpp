// The UI preferences of a World (see UiPreferences.h), kept as an extension of its UI system.
#include "platform/ui/UiPreferences.h"

#include "platform/ui/UiSystem.h"

namespace engine {

UiPreferences& uiPreferences(World& world) { return UiSystem::of(world).extension<UiPreferences>(); }

}  // namespace engine
