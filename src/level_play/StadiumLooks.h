// The stadium looks a level can be played under: the sky, the light, the stands' shade and
// which parts of the ground are shown (floodlight towers at night, a hall indoors). Plain data
// chosen by name from the scene files (StadiumLook). Depends on GLM only.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

struct StadiumLookPlan {
  std::string_view name;
  glm::vec4 sky;        // every camera's clear colour
  glm::vec3 sunAngles;  // the main light's rotation, Euler degrees (pitch down, yaw)
  glm::vec3 lightColor;
  float lightIntensity;
  glm::vec3 ambient;
  float standShade;  // multiplies the stands' colour (night stands sit in the dark)
  bool floodlights;  // the four floodlight towers and their soft shadows
  bool indoor;       // a training hall instead of the stands and their crowd
};

// The look of that name, or null for a name there is none of.
const StadiumLookPlan* findStadiumLook(std::string_view name);
// Every look, the default ("day") first.
const std::vector<StadiumLookPlan>& stadiumLooks();

}  // namespace game
