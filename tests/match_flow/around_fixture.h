// A fixture for the tests of the components around the kick: a World whose scene has a given
// name and is built in code, stand-ins for the kick controller and a finished count-down, and
// small UI helpers.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level_play/throwManager.h"
#include "match_flow/CountDown.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

namespace around_test {

class AroundFixture : public testing_support::WorldFixture {
 protected:
  // Loads a scene called `name` whose objects `build` creates, bracketed like a scene file's
  // load: every component wakes once all objects exist. "Home" is in the build list too.
  void loadScene(const std::string& name, std::function<void()> build) {
    std::vector<std::string> list{name};
    if (name != "Home") list.push_back("Home");
    world.scenes().setBuildList(list);
    builders_[name] = std::move(build);
    world.scenes().setLoader([this](engine::World& w, const std::string& scene) -> std::optional<std::string> {
      w.beginLoad();
      if (auto it = builders_.find(scene); it != builders_.end() && it->second) it->second();
      w.endLoad();
      return std::nullopt;
    });
    auto err = world.scenes().loadNow(name);
    ASSERT_FALSE(err) << *err;
  }

  // The kick controller as the other components see it: published, but on a hidden holder so
  // that none of its own rules run. Tests set its fields.
  game::throwManager& kickController() {
    auto& holder = object("KickHolder");
    holder.setActive(false);
    auto& tm = holder.addComponent<game::throwManager>();
    game::throwManager::instance = tm.ref<game::throwManager>();
    return tm;
  }

  // A count-down that has already finished (play has started).
  game::CountDown& playStarted() {
    auto& holder = object("CountDownHolder");
    holder.setActive(false);
    auto& cd = holder.addComponent<game::CountDown>();
    cd.iscountStart = true;
    game::CountDown::instance = cd.ref<game::CountDown>();
    return cd;
  }

  // A canvas with one image of `size` pixels centred at `centre`, which takes the pointer.
  engine::GameObject& uiPanel(glm::vec2 centre, glm::vec2 size, engine::GameObject* canvas = nullptr) {
    if (!canvas) {
      canvas = &object("Canvas");
      canvas->addComponent<engine::Canvas>();
    }
    auto& o = world.createObject("Panel", &canvas->transform());
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = centre - size * 0.5f;
    rt.sizeDelta = size;
    o.addComponent<engine::Image>();
    return o;
  }

  // An animator that never advances (it is disabled), so the triggers fired on it stay set
  // and can be read with triggerSet().
  engine::Animator& triggerRecorder(const std::string& name, std::initializer_list<const char*> triggers) {
    auto& o = object(name);
    auto& a = o.addComponent<engine::Animator>();
    for (const char* t : triggers) {
      engine::anim::TransitionSpec transition;
      transition.from = "any";
      transition.to = "fired";
      transition.trigger = t;
      a.transitions.push_back(transition);
    }
    a.setEnabled(false);
    return a;
  }

  // Runs frames until `seconds` of game time have passed since the call.
  void runFor(float seconds) {
    const double until = world.time().timePrecise() + seconds - 1e-6;
    while (world.time().timePrecise() < until) frame();
  }

  // The pointer moves to `p` (applied in the next frame).
  void moveTo(glm::vec2 p) { pointer(engine::InputEvent::Kind::PointerMove, p); }

 private:
  std::map<std::string, std::function<void()>> builders_;
};

}  // namespace around_test
