// What the renderer's passes ask of the frame's draw items. Plain maths on RenderTypes.h.
#pragma once

#include <glm/geometric.hpp>

#include "platform/render/RenderTypes.h"

namespace engine::render {

inline bool isTransparent(const DrawItem& d) { return d.material.color.a < 0.999f; }

// Opaque lit items cast shadows when they ask to (the mesh must be known as well).
inline bool castsShadow(const DrawItem& d) { return d.castShadows && !d.material.unlit && !isTransparent(d); }

// The direction the camera looks in, in the world.
inline glm::vec3 cameraForward(const CameraParams& cam) { return glm::normalize(cam.rotation * glm::vec3(0, 0, 1)); }

}  // namespace engine::render
