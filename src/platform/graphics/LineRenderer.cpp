// LineRenderer (see LineRenderer.h). Depends on the engine core and the debug log.
#include "platform/graphics/LineRenderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
void warnIndex(const LineRenderer& line, int index) {
  warn("LineRenderer on '" + line.gameObject().name() + "': position index " + std::to_string(index) + " is outside its " +
       std::to_string(line.positionCount()) + " positions; ignored");
}
}  // namespace

void LineRenderer::reflect(Reflector& r) {
  field(r, "positions", positions);
  field(r, "width", width);
  field(r, "color", color);
}

// The sign is tested before the cast, since a negative count turned into size_t would ask for a
// huge list. Going from 2 to 4 keeps the first two points, and shrinking drops points from the
// end.
void LineRenderer::setPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0u, glm::vec3(0.0f)); }

void LineRenderer::setPosition(int index, const glm::vec3& p) {
  // Checked while the index is still signed: with 3 points, 0 to 2 pass, and both -1 and 3 only
  // warn.
  if (index < 0 || index >= positionCount()) {
    warnIndex(*this, index);
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::position(int index) const {
  if (index < 0 || index >= positionCount()) {
    warnIndex(*this, index);
    return glm::vec3(0.0f);
  }
  return positions[static_cast<size_t>(index)];
}

}  // namespace engine
