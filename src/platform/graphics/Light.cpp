// Light's authored fields (see Light.h). Depends on the engine core.
#include "platform/graphics/Light.h"

namespace engine {

void Light::reflect(Reflector& r) {
  field(r, "color", color);
  field(r, "intensity", intensity);
  field(r, "ambient", ambient);
  field(r, "shadowOnly", shadowOnly);
  field(r, "shadowStrength", shadowStrength);
}

}  // namespace engine
