// Registers the scene components of this folder with the scene loader.
#include "controllers/Ball.h"
#include "controllers/ClothNet.h"
#include "controllers/Drag.h"
#include "controllers/FloatingTextScipt.h"
#include "controllers/Footballer.h"
#include "controllers/FootballerMotion.h"
#include "controllers/InstantcaFootball.h"
#include "controllers/Projectile.h"
#include "controllers/SwipeControl.h"
#include "controllers/SwitchCamera.h"
#include "controllers/ThrowBallController.h"
#include "controllers/TrainingBack.h"
#include "controllers/TrainingHud.h"
#include "controllers/ViewBadge.h"
#include "controllers/ballJava.h"
#include "controllers/cube.h"
#include "controllers/flickBall.h"
#include "controllers/test.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void register_controllers(engine::ComponentRegistry& registry) {
  // one registry.add<T>() line per component of this folder
  registry.add<SwitchCamera>();
  registry.add<ViewBadge>();
  registry.add<ClothNet>();
  registry.add<Footballer>();
  registry.add<FootballerMotion>();
  registry.add<Ball>();
  registry.add<ThrowBallController>();
  registry.add<Drag>();
  registry.add<SwipeControl>();
  registry.add<flickBall>();
  registry.add<ballJava>();
  registry.add<test>();
  registry.add<Projectile>();
  registry.add<cube>();
  registry.add<InstantcaFootball>();
  registry.add<FloatingTextScipt>();
  registry.add<TrainingHud>();
  registry.add<TrainingBack>();
}

}  // namespace game
