// Applies a stadium look to the scene when it starts (see StadiumLook.h).
#include "level_play/StadiumLook.h"

#include "level_play/CrowdStand.h"
#include "level_play/StadiumLooks.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/Light.h"
#include "platform/log/Log.h"

namespace game {

// Resolves the authored look name to a plan once, in awake(), and pushes that plan onto the
// scene's cameras, child objects and stands. The plan is a pointer into the static table behind
// stadiumLooks(), so nothing here owns or frees it.
void StadiumLook::reflect(engine::Reflector& r) {
  engine::field(r, "look", look);
  engine::field(r, "standColor", standColor);
  engine::field(r, "teamColor", teamColor);
}

// Until awake() has run applied_ is null, and the table's first look stands in.
const StadiumLookPlan& StadiumLook::applied() const { return applied_ ? *applied_ : stadiumLooks().front(); }

void StadiumLook::awake() {
  applied_ = findStadiumLook(look);
  if (!applied_) {
    engine::warn("StadiumLook on '" + gameObject().name() + "': no stadium look '" + look + "'; using '" +
                 std::string(stadiumLooks().front().name) + "'");
    applied_ = &stadiumLooks().front();
  }
  const StadiumLookPlan& plan = *applied_;
  for (const auto& o : world().objects()) {
    if (!o->alive()) continue;
    if (auto* cam = o->getComponent<engine::Camera>()) cam->backgroundColor = plan.sky;
  }
  if (engine::Transform* sun = transform().find("Sun")) {
    sun->setLocalEulerAngles(plan.sunAngles);
    if (auto* light = sun->gameObject().getComponent<engine::Light>()) {
      light->color = glm::vec4(plan.lightColor, 1.0f);
      light->intensity = plan.lightIntensity;
      light->ambient = glm::vec4(plan.ambient, 1.0f);
    }
  }
  if (engine::Transform* towers = transform().find("Floodlights")) towers->gameObject().setActive(plan.floodlights);
  engine::Transform* hall = transform().find("Hall");
  if (hall) hall->gameObject().setActive(plan.indoor);
  const glm::vec4 seats(glm::vec3(standColor) * plan.standShade, standColor.a);
  for (CrowdStand* stand : world().findObjectsOfType<CrowdStand>(true)) {
    stand->setStandColor(seats);
    stand->teamColor = teamColor;
    stand->hoardingColor = teamColor;
    // Indoors the stadium's stands go; the hall's own small stand stays.
    if (plan.indoor && !(hall && stand->transform().isChildOf(*hall))) stand->gameObject().setActive(false);
  }
}

}  // namespace game
