// The card's picture: the mowed lawn, a goal with a target in it, the kick's arc from the ball
// and three stars, drawn with the engine's UI elements.
#include "content/GameAdCreative.h"

#include <utility>

#include "platform/ads/AdScreen.h"
#include "platform/core/GameObject.h"

namespace game {
namespace {

using engine::AdScreen;

void drawPicture(engine::GameObject& picture) {
  for (int i = 0; i < 4; ++i) {
    AdScreen::paint(
        AdScreen::element(picture, "Ad Lawn Stripe", {0.5f, 0.0f}, {0, 30.0f + 60.0f * static_cast<float>(i)}, {372, 30}),
        AdScreen::rgb(0x3DB35A));
  }
  engine::GameObject& goal = AdScreen::element(picture, "Ad Goal", {0.5f, 1.0f}, {0, -92}, {230, 96});
  AdScreen::paint(goal, AdScreen::rgb(0xFFFFFF, 0.18f));
  AdScreen::paint(AdScreen::element(goal, "Ad Goal Bar", {0.5f, 1.0f}, {0, -3}, {238, 8}), AdScreen::rgb(0xFFFFFF));
  AdScreen::paint(AdScreen::element(goal, "Ad Goal Left Post", {0.0f, 0.5f}, {0, 0}, {8, 96}), AdScreen::rgb(0xFFFFFF));
  AdScreen::paint(AdScreen::element(goal, "Ad Goal Right Post", {1.0f, 0.5f}, {0, 0}, {8, 96}), AdScreen::rgb(0xFFFFFF));
  AdScreen::paint(AdScreen::element(picture, "Ad Target", {0.5f, 1.0f}, {62, -78}, {46, 46}), AdScreen::rgb(0xE53935), "circle");
  // The kick's arc, dot by dot, from the ball up to the target in the goal.
  for (int i = 1; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 7.0f;
    const glm::vec2 p{-30.0f + 92.0f * t, 140.0f + 105.0f * t + 60.0f * t * (1.0f - t)};
    AdScreen::paint(AdScreen::element(picture, "Ad Arc", {0.5f, 0.0f}, p, {10, 10}), AdScreen::rgb(0xFFFFFF, 0.9f), "circle");
  }
  AdScreen::paint(AdScreen::element(picture, "Ad Ball", {0.5f, 0.0f}, {-34, 100}, {76, 76}), AdScreen::rgb(0xFFFFFF), "ball");
  for (int i = 0; i < 3; ++i) {
    AdScreen::paint(AdScreen::element(picture, "Ad Star", {0.5f, 1.0f}, {-52.0f + 52.0f * static_cast<float>(i), -24}, {44, 44}),
                    AdScreen::rgb(0xFFC107), "star");
  }
}

}  // namespace

void registerGameAdCreative() {
  engine::AdCreative c;
  c.title = "FREE KICK";
  c.line = "Curl it past the keeper, smash the targets, win all 31 levels.";
  c.button = "PLAY FREE";
  c.footer = "Test ad  -  Kickoff Games";
  c.bannerText = "FREE KICK  -  31 levels";
  c.bannerSprite = "ball";
  c.picture = drawPicture;
  engine::setAdCreative(std::move(c));
}

}  // namespace game
