// The same drag kicks the ball the same way in every level: the level's strength factor over
// its ball's mass is the same in all 31 level scenes, and one drag from the ball (the same
// pixels, the same time) launches the ball at the same speed in each.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"
#include "level_play/TargetScript.h"
#include "match_flow/CamSwitch.h"
#include "support/SceneFixture.h"

namespace {

std::vector<std::string> levelScenes() {
  std::vector<std::string> out{"Practise"};
  for (int i = 1; i <= 30; ++i) out.push_back("Level " + std::to_string(i));
  return out;
}

class KickStrength : public testing_support::GameScenes {};

// The spread allowed between levels: the factors (125, 110, 100) over masses authored to
// grams give 181 to 184 N/kg.
constexpr float kSpread = 0.015f;

TEST_F(KickStrength, FactorOverMassIsTheSameInEveryLevel) {
  float lo = 1e9f, hi = 0.0f;
  std::string loScene, hiScene;
  for (const std::string& scene : levelScenes()) {
    SCOPED_TRACE(scene);
    restart();
    load(scene);
    const float perKg = game::dragForceFactor(scene) / ballBody().mass;
    if (perKg < lo) lo = perKg, loScene = scene;
    if (perKg > hi) hi = perKg, hiScene = scene;
  }
  EXPECT_LE(hi / lo, 1.0f + kSpread) << "factor over mass " << lo << " in " << loScene << " against " << hi << " in " << hiScene;
}

TEST_F(KickStrength, OneDragLaunchesTheBallAtTheSameSpeedInEveryLevel) {
  std::vector<std::pair<std::string, float>> speeds;
  for (const std::string& scene : levelScenes()) {
    SCOPED_TRACE(scene);
    restart();
    play(scene);
    if (auto* cams = game::CamSwitch::instance.get()) {
      ASSERT_TRUE(runUntil([&] { return cams->is_cam1 && !cams->is_cam2; }, 20.0f)) << "the player's turn never came";
    }
    // Every release a drag kick: no target under the release point.
    for (game::TargetScript* t : world->findObjectsOfType<game::TargetScript>()) t->gameObject().setActive(false);
    dragFromBall({0.0f, 150.0f}, 0.15f);
    speeds.emplace_back(scene, speedAfterKick());
  }
  const auto [lo, hi] =
      std::minmax_element(speeds.begin(), speeds.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::string all;
  for (const auto& [scene, v] : speeds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.2f m/s; ", scene.c_str(), static_cast<double>(v));
    all += buf;
  }
  EXPECT_LE(hi->second / lo->second, 1.0f + kSpread)
      << lo->first << " " << lo->second << " m/s against " << hi->first << " " << hi->second << " m/s\n"
      << all;
}

}  // namespace
