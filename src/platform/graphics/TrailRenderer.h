// TrailRenderer: a fading ribbon behind a moving object (the ball's flight). Depends on the
// engine core.
//
// Contract:
//  - Every frame while enabled on an active object (in its update, time scale 0 included) it
//    records its object's world position, unless that lies within `minVertexDistance` of the
//    last recorded point. Points age by game time: a point is dropped once it is older than
//    `time` seconds, so nothing ages while the time scale is 0.
//  - Setting `time` to 0 (setTime(0)) cuts the trail: every point is dropped, and none is
//    recorded while it stays 0. clear() drops the points and keeps `time`.
//  - The frame builder draws the points, oldest first, then the object's current position, as
//    one ribbon whose alpha rises from 0 at the oldest end to `color.a` at the object.
//  - Becoming enabled (or the object shown again) starts a fresh trail.
//  - In a run that will draw no more frames (World::framesDrawn) no point is recorded.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

class TrailRenderer : public Component {
  ENGINE_COMPONENT(TrailRenderer)
 public:
  bool onlyDrawn() const override { return true; }
  struct Point {
    glm::vec3 position{0.0f};  // world space
    double born = 0.0;         // game time when recorded
  };

  float width = 0.1f;  // metres
  glm::vec4 color{1.0f};
  float minVertexDistance = 0.05f;  // metres between recorded points
  size_t maxPoints = 512;           // the oldest points go first beyond this

  void reflect(Reflector& r) override;
  void onEnable() override;
  void update() override;

  // Seconds a point lives (negative reads as 0; 0 cuts the trail, see above).
  void setTime(float seconds);
  float time() const { return time_; }
  void clear() { points_.clear(); }

  const std::vector<Point>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }

 private:
  void dropOld(double now);

  float time_ = 0.5f;
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
