// Building a footballer from its generated parts (see Footballer.h).
#include "controllers/Footballer.h"

#include <functional>

#include "content/FootballerMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Assembles the figure as a tree of named part objects below this one and records each part's rest
// pose in joints_. build runs on waking and can be called again after a settings change: it hides
// the known parts, then walks the planned list, taking an existing object found by a depth-first
// name search or creating one, and sets its mesh, colour and pose. part reads joints_, so it finds
// nothing before the first build.
engine::GameObject* findBelow(engine::Transform& t, const std::string& name) {
  for (engine::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (engine::GameObject* o = findBelow(*c, name)) return o;
  }
  return nullptr;
}

}  // namespace

void Footballer::reflect(engine::Reflector& r) {
  engine::field(r, "bodyShape", bodyShape);
  engine::field(r, "hairStyle", hairStyle);
  engine::field(r, "number", number);
  engine::field(r, "keeper", keeper);
  engine::field(r, "facing", facing);
  engine::field(r, "partPrefix", partPrefix);
  engine::field(r, "kitColor", colours.kit);
  engine::field(r, "shortsColor", colours.shorts);
  engine::field(r, "sockColor", colours.socks);
  engine::field(r, "skinColor", colours.skin);
  engine::field(r, "hairColor", colours.hair);
  engine::field(r, "bootColor", colours.boots);
  engine::field(r, "gloveColor", colours.gloves);
}

void Footballer::awake() { build(); }

// With no prefix, an object named "Keeper" gives "Keeper Thigh R". Parts are found again by this
// name, so changing the prefix or the object's name between builds makes new parts instead of
// reusing the old.
std::string Footballer::partName(std::string_view part) const {
  return (partPrefix.empty() ? gameObject().name() : partPrefix) + " " + std::string(part);
}

// joints_ also holds parts that later settings dropped, so the object returned may be inactive.
engine::GameObject* Footballer::part(std::string_view name) const {
  for (const Joint& j : joints_)
    if (j.name == name) return j.object.get();
  return nullptr;
}

void Footballer::build() {
  const bool knownShape = [&] {
    for (const auto& s : figure::bodyShapes())
      if (s.name == bodyShape) return true;
    return false;
  }();
  if (!knownShape && !warnedShape_) {
    warnedShape_ = true;
    engine::warn(gameObject().name() + ": Footballer bodyShape '" + bodyShape +
                 "' is not slim, regular, stocky or tall; regular is used");
  }
  figure::FigureStyle style;
  style.hairStyle = hairStyle;
  if (hairStyle != "bald" && !figure::isHairStyle(hairStyle)) {
    if (!warnedHair_) {
      warnedHair_ = true;
      engine::warn(gameObject().name() + ": Footballer hairStyle '" + hairStyle +
                   "' is not short, mohawk, long or bald; short is used");
    }
    style.hairStyle = "short";
  }
  style.number = number;
  style.keeper = keeper;
  const figure::BodyShape& shape = figure::bodyShape(bodyShape);
  const std::vector<figure::PartPlan> plans = figure::footballerParts(shape, style);

  figure::FigureColours paint = colours;
  paint.number = figure::numberColourOn(colours.kit);

  // Every part this figure ever had is hidden first; the ones of the settings show again.
  for (const Joint& j : joints_)
    if (auto* o = j.object.get()) o->setActive(false);
  std::vector<Joint> joints;
  std::vector<engine::GameObject*> made;
  for (const figure::PartPlan& plan : plans) {
    engine::Transform* parent = plan.parent < 0 ? &transform() : &made[static_cast<size_t>(plan.parent)]->transform();
    const std::string name = partName(plan.name);
    engine::GameObject* o = findBelow(transform(), name);
    if (!o) o = &world().createObject(name, parent);
    if (&o->transform().parent()->gameObject() != &parent->gameObject()) o->transform().setParent(parent, false);
    o->setActive(true);
    auto* r = o->getComponent<engine::MeshRenderer>();
    if (!r) r = &o->addComponent<engine::MeshRenderer>();
    r->mesh = plan.mesh;
    r->color = paint.of(plan.paint);
    r->vertexColors = true;  // the face and the shirt's trim; every other part mesh is white
    r->castShadows = plan.name == "Shorts" || plan.name.starts_with("Boot");
    glm::vec3 rest = plan.rest;
    if (plan.parent < 0) rest.y += facing;
    o->transform().setLocalPosition(plan.at);
    o->transform().setLocalEulerAngles(rest);
    o->transform().setLocalScale(plan.scale);
    joints.push_back({plan.name, o->ref(), plan.at, o->transform().localRotation()});
    made.push_back(o);
  }
  // Parts of earlier settings that these lack stay hidden but known, so that a later build finds them.
  for (const Joint& old : joints_) {
    bool kept = false;
    for (const Joint& j : joints) kept = kept || j.name == old.name;
    if (!kept && old.object.get()) joints.push_back({old.name, old.object, old.restPosition, old.restRotation});
  }
  joints_ = std::move(joints);
}

}  // namespace game
