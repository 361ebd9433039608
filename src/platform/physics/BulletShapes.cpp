// Builds Bullet collision shapes from the engine's shape descriptions (sphere, box, capsule
// along x/y/z, or none), with an optional local offset. Depends on Bullet, GLM and the log.
#include "platform/physics/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"

namespace engine::physics::bullet {
namespace {

constexpr float kMinSize = 1e-3f;    // smallest radius or half extent (m)
constexpr float kBoxMargin = 0.04f;  // Bullet's default margin, kept inside the box

float sane(float v, const char* what) {
  if (std::isfinite(v) && v >= kMinSize) return v;
  warn(concat("physics: shape ", what, " ", v, " raised to ", kMinSize));
  return kMinSize;
}

}  // namespace

BuiltShape buildShape(const ShapeDesc& desc) {
  BuiltShape out;
  std::unique_ptr<btCollisionShape> primitive;
  float inner = 0.0f;  // radius of the largest sphere inside the primitive, around its centre
  switch (desc.type) {
    case ShapeType::Sphere: {
      const float r = sane(desc.radius, "radius");
      primitive = std::make_unique<btSphereShape>(r);
      inner = r;
      break;
    }
    case ShapeType::Box: {
      const glm::vec3 h(sane(desc.halfExtents.x, "half extent x"), sane(desc.halfExtents.y, "half extent y"),
                        sane(desc.halfExtents.z, "half extent z"));
      auto box = std::make_unique<btBoxShape>(toBt(h));
      inner = std::min({h.x, h.y, h.z});
      // The margin lies inside the box; thin panels need a thinner one than the default.
      box->setMargin(std::min(kBoxMargin, 0.2f * inner));
      primitive = std::move(box);
      break;
    }
    case ShapeType::Capsule: {
      const float r = sane(desc.radius, "radius");
      const float cylinder = std::max(0.0f, (std::isfinite(desc.height) ? desc.height : 0.0f) - 2 * r);
      switch (desc.axis) {
        case 0: primitive = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: primitive = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default:
          if (desc.axis != 1) warn(concat("physics: capsule axis ", desc.axis, " taken as y"));
          primitive = std::make_unique<btCapsuleShape>(r, cylinder);
          break;
      }
      inner = r;
      break;
    }
    case ShapeType::None: out.root = std::make_unique<btEmptyShape>(); return out;
  }

  const float offset = glm::length(desc.center);
  if (offset == 0.0f) {
    out.root = std::move(primitive);
    out.ccdRadius = inner;
    return out;
  }
  auto compound = std::make_unique<btCompoundShape>(false, 1);
  btTransform local;
  local.setIdentity();
  local.setOrigin(toBt(desc.center));
  compound->addChildShape(local, primitive.get());
  out.child = std::move(primitive);
  out.root = std::move(compound);
  // The swept sphere is centred on the body's origin: keep it inside the offset primitive.
  out.ccdRadius = std::max(0.0f, inner - offset);
  return out;
}

}  // namespace engine::physics::bullet
