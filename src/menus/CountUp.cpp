// The counting number (see CountUp.h). Depends on the UI text and the clock.
#include "menus/CountUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiComponents.h"

namespace game {

void CountUp::reflect(engine::Reflector& r) { engine::field(r, "seconds", seconds); }

std::string CountUp::at(const std::string& value, float t, float seconds) {
  const size_t first = value.find_first_of("0123456789");
  if (first == std::string::npos || !(t < seconds)) return value;
  size_t last = first;
  while (last < value.size() && std::isdigit(static_cast<unsigned char>(value[last]))) ++last;
  const long target = std::stol(value.substr(first, last - first));
  const float share = std::clamp(t / seconds, 0.0f, 1.0f);
  const long shown = static_cast<long>(std::floor(static_cast<float>(target) * share));
  return value.substr(0, first) + std::to_string(shown) + value.substr(last);
}

void CountUp::onEnable() {
  auto* text = getComponent<engine::Text>();
  if (!text) return;
  if (!counting_) target_ = text->text;  // shown again mid-count: the same prize
  startedAt_ = time().unscaledTime();
  counting_ = true;
  text->setText(at(target_, 0.0f, seconds));
}

void CountUp::update() {
  if (!counting_) return;
  auto* text = getComponent<engine::Text>();
  if (!text) return;
  const float t = time().unscaledTime() - startedAt_;
  text->setText(at(target_, t, seconds));
  if (!(t < seconds)) counting_ = false;
}

}  // namespace game
