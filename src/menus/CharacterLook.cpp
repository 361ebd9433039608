// Dressing a figure in a character's look: colours of its parts, its hair and its build.
#include "menus/CharacterLook.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/log/Log.h"

namespace game {

namespace {

constexpr std::string_view kHair = "Hair";

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void eachPart(engine::Transform& t, const std::function<void(engine::GameObject&)>& f) {
  for (engine::Transform* c : t.children()) {
    f(c->gameObject());
    eachPart(*c, f);
  }
}

void tint(engine::GameObject& part, const glm::vec4& colour) {
  if (auto* r = part.getComponent<engine::MeshRenderer>()) r->color = colour;
}

}  // namespace

void CharacterLook::reflect(engine::Reflector& r) {
  engine::field(r, "kitColor", kitColor);
  engine::field(r, "shortsColor", shortsColor);
  engine::field(r, "skinColor", skinColor);
  engine::field(r, "hairColor", hairColor);
  engine::field(r, "hairStyle", hairStyle);
  engine::field(r, "build", build);
}

void CharacterLook::awake() { applyTo(gameObject()); }

void CharacterLook::applyTo(engine::GameObject& figure) {
  const float width = std::clamp(build, 0.8f, 1.3f);
  engine::GameObject* head = nullptr;
  engine::GameObject* hair = nullptr;
  eachPart(figure.transform(), [&](engine::GameObject& part) {
    const std::string& n = part.name();
    if (n == kHair) {
      hair = &part;
    } else if (endsWith(n, "Shirt") || endsWith(n, "Legs")) {
      tint(part, endsWith(n, "Shirt") ? kitColor : shortsColor);
      const glm::vec3 s = part.transform().localScale();
      part.transform().setLocalScale({s.x * width, s.y, s.z * width});
    } else if (endsWith(n, "Head")) {
      tint(part, skinColor);
      head = &part;
    }
  });
  if (!head) return;
  std::string style = hairStyle;
  if (style != "short" && style != "mohawk" && style != "bald") {
    if (!warnedStyle_) {
      warnedStyle_ = true;
      engine::warn(gameObject().name() + ": CharacterLook hairStyle '" + hairStyle + "' is not short, mohawk or bald; short is used");
    }
    style = "short";
  }
  if (!hair) {
    hair = &world().createObject(std::string(kHair), head->transform().parent());
    auto& r = hair->addComponent<engine::MeshRenderer>();
    r.castShadows = false;
  }
  auto* r = hair->getComponent<engine::MeshRenderer>();
  if (!r) return;
  hair->setActive(style != "bald");
  const glm::vec3 at = head->transform().localPosition();
  const float s = head->transform().localScale().y;  // the head's diameter
  r->color = hairColor;
  if (style == "short") {
    r->mesh = "sphere";
    hair->transform().setLocalPosition(at + glm::vec3(0.0f, s * 0.2f, 0.0f));
    hair->transform().setLocalScale(glm::vec3(s * 1.06f, s * 0.66f, s * 1.06f));
  } else {
    r->mesh = "box";
    hair->transform().setLocalPosition(at + glm::vec3(0.0f, s * 0.5f, 0.0f));
    hair->transform().setLocalScale(glm::vec3(s * 0.3f, s * 0.42f, s * 0.95f));
  }
}

}  // namespace game
