// Decimal numbers of the runner's texts (see NumberText.h).
#include "platform/runner/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the whole text is a plain decimal number (the grammar of the header).
bool plainDecimal(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  size_t digits = 0;
  while (i < t.size() && digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && digit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
  if (!plainDecimal(text)) return false;
  double v = 0.0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
#else
  // A library without floating-point from_chars (the NDK's libc++): strtod, which reads a '.'
  // in the C locale, the only one Android's C library has.
  const std::string copy(text);  // strtod needs the terminating NUL
  v = std::strtod(copy.c_str(), nullptr);
#endif
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace engine
