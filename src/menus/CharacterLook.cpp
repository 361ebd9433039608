// Dressing a figure in a character's look: the colours of its parts, its hair, shape and number.
#include "menus/CharacterLook.h"

#include <functional>

#include "content/FootballerMeshes.h"
#include "controllers/Footballer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// Copies a character's colours, hair style, shape and number onto the Footballers of an object
// tree and has each build itself again. `eachFootballer` visits the object first and then its
// children recursively, `applyTo` supplies the work done on each figure, and `awake` runs it on
// the component's own object. The settings are read during the call, so a later change needs
// another `applyTo`.
void eachFootballer(engine::GameObject& o, const std::function<void(Footballer&)>& f) {
  if (auto* fig = o.getComponent<Footballer>()) f(*fig);
  for (engine::Transform* c : o.transform().children()) eachFootballer(c->gameObject(), f);
}

}  // namespace

void CharacterLook::reflect(engine::Reflector& r) {
  engine::field(r, "kitColor", kitColor);
  engine::field(r, "keeperKitColor", keeperKitColor);
  engine::field(r, "shortsColor", shortsColor);
  engine::field(r, "sockColor", sockColor);
  engine::field(r, "bootColor", bootColor);
  engine::field(r, "skinColor", skinColor);
  engine::field(r, "hairColor", hairColor);
  engine::field(r, "hairStyle", hairStyle);
  engine::field(r, "build", build);
  engine::field(r, "bodyShape", bodyShape);
  engine::field(r, "number", number);
}

void CharacterLook::awake() { applyTo(gameObject()); }

// A non-empty `bodyShape` wins: with "tall" set, a `build` of 0.9 plays no part.
std::string CharacterLook::shape() const { return bodyShape.empty() ? std::string(figure::shapeForBuild(build)) : bodyShape; }

void CharacterLook::applyTo(engine::GameObject& figure) {
  eachFootballer(figure, [&](Footballer& f) {
    f.colours.kit = f.keeper ? keeperKitColor : kitColor;
    f.colours.socks = f.keeper ? keeperKitColor : sockColor;
    f.colours.shorts = f.keeper ? glm::vec4(0.12f, 0.12f, 0.14f, 1.0f) : shortsColor;
    f.colours.boots = bootColor;
    f.colours.skin = skinColor;
    f.colours.hair = hairColor;
    f.hairStyle = hairStyle;
    f.bodyShape = shape();
    f.number = f.keeper ? 1 : number;
    // Comes after the assignments so that the figure is built from the new values.
    f.build();
  });
}

}  // namespace game
