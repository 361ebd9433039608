// The engine's own components, registered for scene files.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiSystem.h"

namespace engine {

// Fills a registry with the built-in component types under their own scene names, which has to
// happen before a scene that uses them is loaded, because the loader refuses a component name it
// cannot find.
void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<Rigidbody>();
  registry.add<SphereCollider>();
  registry.add<BoxCollider>();
  registry.add<CapsuleCollider>();
  registry.add<MeshRenderer>();
  registry.add<Light>();
  registry.add<LineRenderer>();
  registry.add<TrailRenderer>();
  registry.add<ParticleSystem>();
  registry.add<TextMesh>();
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  // UI and animator types are added through functions of their own modules, into the same
  // registry, so the rule of one type per name covers them too.
  registerUiComponents(registry);
  registerAnimatorComponents(registry);
}

}  // namespace engine
