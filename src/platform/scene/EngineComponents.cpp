// The engine's own components, registered for scene files.
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<Rigidbody>();
  registry.add<SphereCollider>();
  registry.add<BoxCollider>();
  registry.add<CapsuleCollider>();
}

}  // namespace engine
