// Every text the player reads stands out from what is behind it by 4.5:1 or more (relative
// luminance as the web's accessibility guidelines define it), on every screen of the game and
// in the level's windows. Depends on the authored scenes, the off-screen renderer and the level
// scene fixture.
//
// How a text is judged (docs/ui.md, "Contrast"): the frame is drawn as it is, with every
// text's fill forced black, and with the fills of a few texts apart from each other forced
// white (alpha, shadows and everything else as they are), until every text has been drawn white
// once. Where its white and the black frame differ the text's glyph covers the pixel, by that
// much (its coverage); the glyph's own colour is recovered from the frame as it is. The
// background is what the frame shows in the ring of uncovered pixels around the glyphs (a
// shadow under a text is part of it). The text passes when nine tenths of its ring or more
// stand 4.5:1 from its colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level_play/throwManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/TextMesh.h"
#include "platform/lang/Language.h"
#include "platform/net/Network.h"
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
  float opensAt = 1.0f;       // seconds after the scene's start (a level's windows open once play is on)
  const char* language = "";  // a code of engine::languages(), "" for the game's own English
  int cameraPresses = 0;      // taps on the camera button once play is on (three: the high view)
  bool coinHit = false;       // a kick at a coin once play is on, seen as its points rise over it
  bool offline = false;       // the network unreachable (video buttons disabled); else reachable
  const char* moment = "";    // what the screen shows besides its scene and window, for its name
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.scene << (*s.window ? std::string(", ") + s.window : "") << (*s.moment ? std::string(", ") + s.moment : "");
}

// A world text drawn as another's outline: a darker copy of a sibling's words (the floating
// points' four offset shadows). It is part of what stands behind that text, not a text.
bool isOutline(const engine::TextMesh& t) {
  const engine::Transform* parent = t.gameObject().transform().parent();
  if (!parent) return false;
  auto brightness = [](const glm::vec4& c) { return c.r + c.g + c.b; };
  for (const engine::Transform* sibling : parent->children()) {
    const auto* u = sibling->gameObject().getComponent<engine::TextMesh>();
    if (u && u != &t && u->text == t.text && brightness(u->color) > brightness(t.color)) return true;
  }
  return false;
}

// A text as the player reads it: a UI Text or a TextMesh standing in the world.
struct Label {
  const void* component;  // the Text or TextMesh
  std::string text;
  std::string object;
  glm::vec4 rect;  // on screen, logical pixels
  float alpha;     // the text's own, times its groups'
};

class TextContrast : public testing_support::GameScenes, public ::testing::WithParamInterface<Screen> {
 protected:
  void TearDown() override {
    engine::setLanguage("");
    engine::net::forceReachable(std::nullopt);
  }
  Frame render() {
    Frame f;
    if (auto err = engine::renderOffscreen(*world, W, H, f.rgba)) ADD_FAILURE() << *err;
    if (f.rgba.size() != static_cast<size_t>(W * H * 4)) f.rgba.assign(static_cast<size_t>(W * H * 4), 0);
    return f;
  }
  // The frame with the texts of `lit` filled white and every other text black.
  Frame renderLit(const std::vector<const void*>& lit) {
    std::vector<std::pair<glm::vec4*, glm::vec4>> saved;
    auto force = [&](const void* component, glm::vec4& colour) {
      saved.emplace_back(&colour, colour);
      const float v = std::find(lit.begin(), lit.end(), component) != lit.end() ? 1.0f : 0.0f;
      colour = glm::vec4(v, v, v, colour.a);
    };
    for (engine::Text* t : world->findObjectsOfType<engine::Text>(true)) force(t, t->color);
    for (engine::TextMesh* t : world->findObjectsOfType<engine::TextMesh>(true))
      if (!isOutline(*t)) force(t, t->color);
    Frame f = render();
    for (auto& [colour, was] : saved) *colour = was;
    return f;
  }
  // Every text of the frame with some opacity: the UI's, then those standing in the world.
  std::vector<Label> labels() {
    std::vector<Label> out;
    std::vector<engine::UiNode> nodes;
    engine::UiSystem::of(*world).layout(nodes);
    for (const engine::UiNode& n : nodes) {
      if (!n.text || n.text->text.empty() || n.alpha <= 0.0f || n.text->color.a * n.alpha < 0.2f) continue;
      out.push_back({n.text, n.text->text, n.object->name(), n.rect, n.text->color.a * n.alpha});
    }
    const engine::Camera* camera = world->mainCamera();
    for (engine::TextMesh* t : world->findObjectsOfType<engine::TextMesh>(false)) {
      if (!camera || !t->enabled() || t->text.empty() || t->color.a < 0.2f || isOutline(*t)) continue;
      // Its box on the object's XY plane, as the camera sees its corners.
      const glm::vec2 size = engine::measureText3D(t->text, t->bold) * t->height, centre = t->anchorOffset();
      const glm::mat4 toWorld = t->gameObject().transform().localToWorldMatrix();
      glm::vec2 lo(1e9f), hi(-1e9f);
      bool inFront = true;
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          const glm::vec4 corner = toWorld * glm::vec4(centre.x + sx * size.x, centre.y + sy * size.y, 0.0f, 1.0f);
          const glm::vec3 p = camera->worldToScreenPoint(glm::vec3(corner));
          inFront = inFront && p.z > 0.0f;
          lo = glm::min(lo, glm::vec2(p));
          hi = glm::max(hi, glm::vec2(p));
        }
      if (inFront) out.push_back({t, t->text, t->gameObject().name(), glm::vec4(lo, hi - lo), t->color.a});
    }
    return out;
  }
};

// The area a text is judged in: its rectangle and three pixels around it.
glm::vec4 judgedArea(const glm::vec4& r) { return {r.x - 3.0f, r.y - 3.0f, r.z + 6.0f, r.w + 6.0f}; }

bool overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Texts in groups whose judged areas do not overlap: lighting one group at a time shows each
// text's own glyphs, never those of a text beside or over it.
std::vector<std::vector<const Label*>> apart(const std::vector<Label>& labels) {
  std::vector<std::vector<const Label*>> groups;
  for (const Label& l : labels) {
    auto fits = [&](const std::vector<const Label*>& g) {
      return std::none_of(g.begin(), g.end(), [&](const Label* m) { return overlap(judgedArea(l.rect), judgedArea(m->rect)); });
    };
    auto g = std::find_if(groups.begin(), groups.end(), fits);
    if (g == groups.end()) groups.push_back({&l});
    else g->push_back(&l);
  }
  return groups;
}

TEST_P(TextContrast, EveryTextStandsOutFromItsBackground) {
  const Screen& s = GetParam();
  ASSERT_TRUE(engine::setLanguage(s.language));
  engine::net::forceReachable(!s.offline);
  load(s.scene);
  simulate(s.opensAt);
  for (int i = 0; i < s.cameraPresses; ++i) tapButton("Camera Button");
  if (s.coinHit) {
    engine::GameObject* coin = world->findWithTag("target");
    ASSERT_NE(coin, nullptr);
    dragFromBallTo(screenOf(coin->transform().position()), 0.3f);
    ASSERT_TRUE(runUntil([&] { return kicker().targetcount > 0; }, 5.0f));
    simulate(0.2f);  // the points risen a little; the replay starts 0.4 s after the hit
  }
  if (*s.window) object(s.window).getComponent<engine::Animator>()->SetTrigger(s.trigger);
  if (*s.window || s.cameraPresses) simulate(1.0f);
  if (s.cameraPresses) {
    ASSERT_EQ(world->mainCamera()->gameObject().name(), "Camera One") << "not the high view";
  }
  const Frame shown = render(), black = renderLit({});
  const std::vector<Label> read = labels();
  int judged = 0;
  for (const auto& group : apart(read)) {
    std::vector<const void*> lit;
    for (const Label* l : group) lit.push_back(l->component);
    const Frame white = renderLit(lit);
    for (const Label* l : group) {
      const Judged j = judge(shown, white, black, l->rect, l->alpha);
      if (!j.seen) continue;  // covered by what is drawn over it
      ++judged;
      EXPECT_GE(j.ratio, 4.5f) << "\"" << l->text << "\" (" << l->object << ") in colour " << j.colour.r << ", " << j.colour.g
                               << ", " << j.colour.b << " over a background of luminance " << j.background << ": " << j.ratio
                               << ":1";
    }
  }
  EXPECT_GT(judged, 0) << "no text of the screen was seen";
}

// Every scene of the build list as it opens, and the windows and banners its scenes open later.
std::vector<Screen> screens() {
  static std::vector<std::string> names;  // the Screen entries point into it
  if (names.empty()) {
    std::ifstream in(std::string(FOOTBALL_SCENES_DIR) + "/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    for (const auto& s : list.at("scenes")) names.push_back(s.at("name").get<std::string>());
  }
  std::vector<Screen> out;
  for (const std::string& n : names) out.push_back({n.c_str(), "", ""});
  constexpr float kPlaying = 5.0f;  // the count-down is over
  const std::vector<Screen> windows = {
      {"Home", "Instructions", "isInstruct"},
      {"Home", "Exit Window", "exit_in"},
      {"Home", "Coins Window", "isreward"},
      {"Home", "Bag Panel", "isrew_1"},
      {"LevelMode1", "Preview Window", "isopen"},
      {"LevelMode2", "Preview Window", "isopen"},
      {"Shop", "Refusal Window", "isenoughcoin"},
      {"Practise", "Video Offer", "isvideo", kPlaying},
      {"Level 6", "Win Window", "iswin", kPlaying},
      {"Level 6", "Lost Window", "islost", kPlaying},
      {"Level 6", "Pause Window", "ispauseanim", kPlaying},
      {"Level 6", "Goal Banner", "isgoal", kPlaying},
      {"Level 6", "Save Banner", "isSave", kPlaying},
      {"Level 6", "Out Banner", "isout", kPlaying},
      {"Level 6", "Miss Banner", "ismiss", kPlaying},
      {"Level 2", "Win Window", "iswin", kPlaying},
      {"Level 2", "Lost Window", "islost", kPlaying},
      {"Level 16", "Goal Banner", "isrivalgoal", kPlaying},
      // The high view, where the score rows stand over the crowd: a race, a shoot-out, a keeper level.
      {.scene = "Level 1", .window = "", .trigger = "", .opensAt = kPlaying, .cameraPresses = 3, .moment = "high view"},
      {.scene = "Level 2", .window = "", .trigger = "", .opensAt = kPlaying, .cameraPresses = 3, .moment = "high view"},
      {.scene = "Level 6", .window = "", .trigger = "", .opensAt = kPlaying, .cameraPresses = 3, .moment = "high view"},
      // The points floating over a hit coin, on their dark outline.
      {.scene = "Practise", .window = "", .trigger = "", .opensAt = kPlaying, .coinHit = true, .moment = "coin hit"},
      {.scene = "Level 13", .window = "", .trigger = "", .opensAt = kPlaying, .coinHit = true, .moment = "coin hit"},
      // The count-down's last step, its word ("Go") the longest in some languages.
      {.scene = "Level 6", .window = "", .trigger = "", .opensAt = 3.8f, .moment = "count down go"},
      // Offline: the video buttons disabled, dimmed under their labels.
      {.scene = "Home", .window = "Coins Window", .trigger = "isreward", .offline = true, .moment = "offline"},
      {.scene = "Practise",
       .window = "Video Offer",
       .trigger = "isvideo",
       .opensAt = kPlaying,
       .offline = true,
       .moment = "offline"},
  };
  out.insert(out.end(), windows.begin(), windows.end());
  return out;
}

// The same screens in another language.
std::vector<Screen> screensIn(const char* language) {
  std::vector<Screen> out = screens();
  for (Screen& s : out) s.language = language;
  return out;
}

std::string nameOf(const ::testing::TestParamInfo<Screen>& p) {
  std::string n = std::string(p.param.scene) + (*p.param.window ? std::string("_") + p.param.window : "") +
                  (*p.param.moment ? std::string("_") + p.param.moment : "");
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

// English, and the languages whose texts run longest (German) and whose letters differ most
// (Russian): a translated label fitted smaller into its box is thinner against its background.
INSTANTIATE_TEST_SUITE_P(Screens, TextContrast, ::testing::ValuesIn(screens()), nameOf);
INSTANTIATE_TEST_SUITE_P(de, TextContrast, ::testing::ValuesIn(screensIn("de")), nameOf);
INSTANTIATE_TEST_SUITE_P(ru, TextContrast, ::testing::ValuesIn(screensIn("ru")), nameOf);

}  // namespace
