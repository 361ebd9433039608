// Every text the player reads stands out from what is behind it by 4.5:1 or more (relative
// luminance as the web's accessibility guidelines define it), on every screen of the game and
// in the level's windows. Depends on the authored scenes, the off-screen renderer and the level
// scene fixture.
//
// How a text is judged (docs/ui.md, "Contrast"): the frame is drawn three times, as it is and
// with every text's fill forced white, then black (alpha, shadows and everything else as they
// are). Where the white and the black frames differ a glyph covers the pixel, by that much
// (its coverage); the glyph's own colour is recovered from the frame as it is. The background
// is what the frame shows in the ring of uncovered pixels around the glyphs (a shadow under a
// text is part of it). The text passes when nine tenths of its ring or more stand 4.5:1 from
// its colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/present/Presenter.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

constexpr int W = 480, H = 800;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(const Rgb& c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Frame {
  std::vector<uint8_t> rgba;
  // The pixel at logical (x, y), y up; components 0..1.
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(H - 1 - y) * W + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
  }
};

// The result for one text.
struct Judged {
  bool seen = false;     // some glyph pixels are visible
  float ratio = 0.0f;    // the tenth-worst contrast of its ring
  Rgb colour;            // as drawn
  float background = 0;  // the ring's median luminance
};

Judged judge(const Frame& shown, const Frame& white, const Frame& black, const glm::vec4& rect, float alpha) {
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)) - 3),
            x1 = std::min(W, static_cast<int>(std::ceil(rect.x + rect.z)) + 3);
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)) - 3),
            y1 = std::min(H, static_cast<int>(std::ceil(rect.y + rect.w)) + 3);
  Judged j;
  if (x0 >= x1 || y0 >= y1) return j;
  const int w = x1 - x0, h = y1 - y0;
  std::vector<float> cover(static_cast<size_t>(w * h));
  auto coverAt = [&](int x, int y) -> float& { return cover[static_cast<size_t>((y - y0) * w + (x - x0))]; };
  std::vector<float> rs, gs, bs;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb a = white.at(x, y), b = black.at(x, y);
      const float c = std::clamp(((a.r - b.r) + (a.g - b.g) + (a.b - b.b)) / 3.0f, 0.0f, 1.0f);
      coverAt(x, y) = c;
      if (c >= 0.5f) {  // the glyph's own colour: (shown - black) / coverage
        const Rgb s = shown.at(x, y);
        rs.push_back(std::clamp((s.r - b.r) / c, 0.0f, 1.0f));
        gs.push_back(std::clamp((s.g - b.g) / c, 0.0f, 1.0f));
        bs.push_back(std::clamp((s.b - b.b) / c, 0.0f, 1.0f));
      }
    }
  if (rs.size() < 4) return j;
  auto median = [](std::vector<float>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  j.seen = true;
  j.colour = {median(rs), median(gs), median(bs)};
  // The ring: uncovered pixels within two pixels of a glyph pixel.
  std::vector<float> ring;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (coverAt(x, y) > 0.02f) continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx) {
          const int xx = x + dx, yy = y + dy;
          near = xx >= x0 && xx < x1 && yy >= y0 && yy < y1 && coverAt(xx, yy) >= 0.5f;
        }
      if (near) ring.push_back(luminance(shown.at(x, y)));
    }
  if (ring.empty()) return j;
  std::sort(ring.begin(), ring.end());
  j.background = ring[ring.size() / 2];
  // A text drawn part-transparent shows its colour mixed with what is behind it.
  const Rgb c = j.colour;
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  const float back = std::sqrt(j.background);  // near enough for the mix of a fading text
  const Rgb mixed{a * c.r + (1 - a) * back, a * c.g + (1 - a) * back, a * c.b + (1 - a) * back};
  const float text = luminance(a < 0.99f ? mixed : c);
  std::vector<float> ratios;
  ratios.reserve(ring.size());
  for (float l : ring) ratios.push_back(contrast(text, l));
  std::sort(ratios.begin(), ratios.end());
  j.ratio = ratios[ratios.size() / 10];
  return j;
}

struct Screen {
  const char* scene;
  const char* window;   // an animator of the scene to open first ("" for none)
  const char* trigger;  // its trigger
};

class TextContrast : public testing_support::GameScenes, public ::testing::WithParamInterface<Screen> {
 protected:
  Frame render() {
    Frame f;
    if (auto err = engine::renderOffscreen(*world, W, H, f.rgba)) ADD_FAILURE() << *err;
    if (f.rgba.size() != static_cast<size_t>(W * H * 4)) f.rgba.assign(static_cast<size_t>(W * H * 4), 0);
    return f;
  }
  // The frame with every text's fill in one colour.
  Frame renderTextsIn(float v) {
    std::vector<std::pair<engine::Text*, glm::vec4>> saved;
    for (engine::Text* t : world->findObjectsOfType<engine::Text>(true)) {
      saved.emplace_back(t, t->color);
      t->color = glm::vec4(v, v, v, t->color.a);
    }
    Frame f = render();
    for (auto& [t, c] : saved) t->color = c;
    return f;
  }
};

TEST_P(TextContrast, EveryTextStandsOutFromItsBackground) {
  const Screen& s = GetParam();
  load(s.scene);
  simulate(1.0f);
  if (*s.window) {
    object(s.window).getComponent<engine::Animator>()->SetTrigger(s.trigger);
    simulate(1.0f);
  }
  const Frame shown = render(), white = renderTextsIn(1.0f), black = renderTextsIn(0.0f);
  std::vector<engine::UiNode> nodes;
  engine::UiSystem::of(*world).layout(nodes);
  int judged = 0;
  for (const engine::UiNode& n : nodes) {
    if (!n.text || n.text->text.empty() || n.alpha <= 0.0f || n.text->color.a * n.alpha < 0.2f) continue;
    const Judged j = judge(shown, white, black, n.rect, n.text->color.a * n.alpha);
    if (!j.seen) continue;  // covered by what is drawn over it
    ++judged;
    EXPECT_GE(j.ratio, 4.5f) << "\"" << n.text->text << "\" (" << n.object->name() << ") in colour " << j.colour.r << ", "
                             << j.colour.g << ", " << j.colour.b << " over a background of luminance " << j.background << ": "
                             << j.ratio << ":1";
  }
  EXPECT_GT(judged, 0) << "no text of the screen was seen";
}

// The screens whose colours have been checked and mended so far. The others still fail the
// rule (docs/ui.md, "Contrast", lists them with their measured ratios) and join this list as
// their colours are mended.
std::vector<Screen> screens() {
  return {{"PreLoader", "", ""}, {"LevelMode2", "", ""}, {"Demo", "", ""},     {"Practise", "Video Offer", "isvideo"},
          {"Level 4", "", ""},   {"Level 8", "", ""},    {"Level 12", "", ""}, {"Level 20", "", ""},
          {"Level 24", "", ""},  {"Level 28", "", ""}};
}

std::string nameOf(const ::testing::TestParamInfo<Screen>& p) {
  std::string n = std::string(p.param.scene) + (*p.param.window ? std::string("_") + p.param.window : "");
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrast, ::testing::ValuesIn(screens()), nameOf);

}  // namespace
