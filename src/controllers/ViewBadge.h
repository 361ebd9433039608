// The camera button's badge: says which view shows the level. It reads the camera the level
// is drawn through (the world's main camera) against the camera switcher's cameras.
//
// Contract: every frame `label` reads `mainCameraText` while the switcher's main camera shows
// the level (the kicking view), `cameraOneText` while its camera one does (the high view), and
// `otherText` while another camera does (the keeper camera of the opponent's turn). No switcher
// in the scene, or an empty `label`: one warning, and the badge keeps its text. In a run that
// will draw no more frames (World::framesDrawn) the label is left as it is.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/lang/Language.h"

namespace engine {
class Text;
}

namespace game {

class ViewBadge : public engine::Component {
  ENGINE_COMPONENT(ViewBadge)
 public:
  engine::Ref<engine::Text> label;
  std::string mainCameraText = engine::shown("VIEW 1");
  std::string cameraOneText = engine::shown("VIEW 2");
  std::string otherText = engine::shown("KEEPER");

  void reflect(engine::Reflector& r) override;
  void update() override;
};

}  // namespace game
