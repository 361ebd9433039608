// A small fixture for engine and scene tests: a World with real physics, a recording log,
// helpers to build objects and to run frames at 60 Hz.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace testing_support {

// Tests derive from this fixture, create objects in its World, queue pointer events and then step
// time by hand, since nothing moves until frame() or simulate() ticks the World. The ball and box
// helpers build on object() and hand the finished object to physics, while Probe lets a test hook
// its own functions into the engine's callbacks. The log is declared before the World, so it is
// constructed first and destroyed last.
class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::LogCapture log;
  engine::World world;

  // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
  void simulate(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
    // number does not lose one: 0.5 s gives 30 frames, 0.02 s gives 1 (1.2 + 0.5, cut), and 0.005
    // s gives none.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.tick(kFrame);
  }
  void frame() { world.tick(kFrame); }

  engine::GameObject& object(const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    auto& o = world.createObject(name);
    o.transform().setPosition(pos);
    return o;
  }

  engine::GameObject& ball(const std::string& name, glm::vec3 pos, float radius = 0.11f, float mass = 0.45f) {
    auto& o = object(name, pos);
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(mass);
    auto& c = o.addComponent<engine::SphereCollider>();
    c.radius = radius;
    // Refreshed last, once position, mass and radius have their final values.
    world.physics().refresh(o);
    return o;
  }

  engine::GameObject& box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    auto& o = object(name, pos);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.setTrigger(trigger);
    world.physics().refresh(o);
    return o;
  }

  engine::Camera& camera(glm::vec3 pos, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    auto& o = object("Main Camera", pos);
    o.setTag("MainCamera");
    o.transform().setEulerAngles(eulerDegrees);
    return o.addComponent<engine::Camera>();
  }

  // Only queues the event; run a frame afterwards for it to be handled.
  void pointer(engine::InputEvent::Kind kind, glm::vec2 p) { world.input().queue({kind, p}); }
};

// A component whose callbacks are plain functions, for tests.
class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  // Any of these may stay unset: the overrides below test each one first, because calling an empty
  // std::function throws. Each receives the Probe itself, so one lambda can serve several probes.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixed, onEnableFn, onDisableFn, onDestroyFn;
  std::function<void(Probe&, const engine::Collision&)> onCollision;
  std::function<void(Probe&, engine::Collider&)> onTrigger, onTriggerLeave;
  std::function<void(Probe&)> onDown, onDrag, onUp;
  int value = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;

  // The quoted names are registered separately from the C++ identifiers, so renaming a member does
  // not change them. The callbacks are not reflected and must be set in code.
  void reflect(engine::Reflector& r) override {
    engine::field(r, "value", value);
    engine::field(r, "target", target);
    engine::field(r, "peer", peer);
    engine::method(r, "Bump", this, &Probe::Bump);
    engine::method(r, "Add", this, &Probe::Add);
  }
  void Bump() { ++value; }
  void Add(int n) { value += n; }

  void awake() override {
    if (onAwake) onAwake(*this);
  }
  void start() override {
    if (onStart) onStart(*this);
  }
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
  void fixedUpdate() override {
    if (onFixed) onFixed(*this);
  }
  void onEnable() override {
    if (onEnableFn) onEnableFn(*this);
  }
  void onDisable() override {
    if (onDisableFn) onDisableFn(*this);
  }
  void onDestroy() override {
    if (onDestroyFn) onDestroyFn(*this);
  }
  void onCollisionEnter(const engine::Collision& c) override {
    if (onCollision) onCollision(*this, c);
  }
  void onTriggerEnter(engine::Collider& c) override {
    if (onTrigger) onTrigger(*this, c);
  }
  void onTriggerExit(engine::Collider& c) override {
    if (onTriggerLeave) onTriggerLeave(*this, c);
  }
  void onMouseDown() override {
    if (onDown) onDown(*this);
  }
  void onMouseDrag() override {
    if (onDrag) onDrag(*this);
  }
  void onMouseUp() override {
    if (onUp) onUp(*this);
  }
};

}  // namespace testing_support
