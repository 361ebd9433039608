// The aim line: from the first dragged frame of a shot that points at something, a line
// follows the pointer through the air in front of the goal; it stops growing and hides 2 s after
// it started. Depends on the engine core, the input, the camera and ray casts, the line
// renderer, the level catalogue, the kick controller (`isdrag`), the match flow's hooks (play
// started) and the log.
#include "level_play/Line.h"

#include <algorithm>

#include "core/LevelCatalogue.h"
#include "level_play/MatchFlowHooks.h"
#include "level_play/throwManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneManager.h"

namespace game {

void Line::awake() {
  instance = ref<Line>();
  if (auto* renderer = getComponent<engine::LineRenderer>()) {
    lineRenderer = renderer->ref<engine::LineRenderer>();
    renderer->setPositionCount(0);  // its points are world positions
  } else {
    engine::warn(gameObject().name() + ": the aim line has no LineRenderer on its object");
  }
  isMousePressed = false;
  pointsList.clear();
}

void Line::update() {
  const bool playing = matchflow::playStarted();
  engine::Input& in = input();
  // The pointer's place over the UI is asked last: it costs a layout of the UI, and the line
  // only starts once a drag has begun.
  if (throwManager::instance->isdrag && !islinestop && playing && !world().isPointerOverUi()) {
    islinestop = true;
    if (engine::Camera* cam = world().mainCamera()) {
      const engine::Ray ray = cam->screenPointToRay(in.mousePosition());
      if (physics().raycast(ray, 100.0f)) {
        isMousePressed = true;
        lineRenderer->setPositionCount(0);
        pointsList.clear();
        startRoutine(lineFade());
      }
    }
  } else if (in.getMouseButtonUp(0) && isMousePressed) {
    isMousePressed = false;
    startRoutine(lineFade());
  }

  if (isMousePressed && playing) {
    engine::Camera* cam = world().mainCamera();
    if (!cam) return;
    lineRenderer->setEnabled(true);
    const float offset = applies(Rule::AimLineNear, scenes().activeSceneName()) ? 8.0f : 12.0f;
    const float depth = 0.0f - cam->transform().position().z - offset;
    const glm::vec2 p = in.mousePosition();
    glm::vec3 point = cam->screenToWorldPoint(glm::vec3(p.x, p.y, depth));
    point.x = std::clamp(point.x, -2.0f, 2.0f);
    point.y = std::clamp(point.y, -3.0f, 3.3f);
    mousePos = point;
    lastPos = point;
    pointsList.push_back(point);
    const int count = static_cast<int>(pointsList.size());
    lineRenderer->setPositionCount(count);
    lineRenderer->setPosition(count - 1, point);
  }
}

engine::Routine Line::lineFade() {
  co_await engine::WaitSeconds{2.0f};
  lineRenderer->setEnabled(false);
  isMousePressed = false;
}

}  // namespace game
