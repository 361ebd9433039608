// A footballer figure built from generated parts (content/FootballerMeshes.h) under this object:
// shorts (the root of the parts), shirt with the number on its back, head with hair, arms with
// hands (gloves for a keeper), thighs, shins in socks, boots. The figure stands on the object's
// origin and faces its +Z turned by `facing` degrees about Y.
//
// Contract:
//  - On waking the parts are built from the settings; build() builds them again after a change
//    (colours, shape, hair, number, keeper's gloves), reusing the part objects already there
//    (a copy of a built figure reuses its copied parts). A part that the settings no longer have
//    (the hair of a bald figure, the number outside 0..99) is hidden.
//  - Part objects are named "<partPrefix> <part>" (the object's name when partPrefix is empty),
//    part being "Shorts", "Shirt", "Head", "Hair", "Number", "Upper Arm L", "Forearm L",
//    "Hand L", "Thigh L", "Shin L", "Boot L" and the same with " R". Each part has its origin
//    at its joint; its rest pose is restPosition / restRotation (FootballerMotion poses it).
//  - An unknown body shape builds "regular", an unknown hair style "short", each with one
//    warning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/FootballerMeshes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Footballer : public engine::Component {
  ENGINE_COMPONENT(Footballer)
 public:
  std::string bodyShape = "regular";  // "slim", "regular", "stocky", "tall"
  std::string hairStyle = "short";    // "short", "mohawk", "long", "bald"
  int number = 10;                    // on the back of the shirt; outside 0..99 none
  bool keeper = false;                // gloves on the hands, long sleeves
  float facing = 0.0f;                // degrees about Y; 180 faces -Z
  std::string partPrefix;
  // The kit, skin and hair (scene fields "kitColor", "shortsColor", "sockColor", "skinColor",
  // "hairColor", "bootColor", "gloveColor"); the number's colour follows from the kit.
  figure::FigureColours colours;

  void reflect(engine::Reflector& r) override;
  void awake() override;
  void build();

  // A part by its name without the prefix ("Thigh R"); null when the figure has no such part.
  engine::GameObject* part(std::string_view name) const;
  // The rest pose of a part (its joint's place and turn in its parent), as built.
  struct Joint {
    std::string name;
    engine::Ref<engine::GameObject> object;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const std::vector<Joint>& joints() const { return joints_; }
  std::string partName(std::string_view part) const;

 private:
  std::vector<Joint> joints_;
  bool warnedShape_ = false, warnedHair_ = false;
};

}  // namespace game
