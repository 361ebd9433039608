// Patterns of composed texts (see TextPattern.h).
#include "platform/lang/TextPattern.h"

#include <algorithm>

namespace engine::lang {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool nameChar(char c) { return letter(c) || digit(c) || c == '_'; }

// The length of the placeholder "{...}" at `i` (its name: digits alone, or a letter then name
// characters), or 0 when there is none.
size_t placeholderAt(std::string_view s, size_t i) {
  if (i >= s.size() || s[i] != '{') return 0;
  size_t j = i + 1;
  if (j < s.size() && digit(s[j])) {
    while (j < s.size() && digit(s[j])) ++j;
  } else if (j < s.size() && letter(s[j])) {
    while (j < s.size() && nameChar(s[j])) ++j;
  } else {
    return 0;
  }
  return j < s.size() && s[j] == '}' ? j + 1 - i : 0;
}

// The length of the number at `i` ("1,000", "45"), or 0.
size_t numberAt(std::string_view s, size_t i) {
  if (i >= s.size() || !digit(s[i])) return 0;
  size_t j = i;
  while (j < s.size() && digit(s[j])) ++j;
  // Groups of three after a comma, only when the first group is a thousands group (1 to 3 digits).
  if (j - i <= 3) {
    while (j + 3 < s.size() && s[j] == ',' && digit(s[j + 1]) && digit(s[j + 2]) && digit(s[j + 3]) &&
           (j + 4 >= s.size() || !digit(s[j + 4])))
      j += 4;
  }
  return j - i;
}

bool matchFrom(std::string_view p, size_t pi, std::string_view t, size_t ti, Named& out) {
  while (pi < p.size()) {
    if (const size_t n = placeholderAt(p, pi); n > 0 && letter(p[pi + 1])) {
      const std::string name(p.substr(pi + 1, n - 2));
      for (size_t end = ti + 1; end <= t.size(); ++end) {
        out.emplace_back(name, std::string(t.substr(ti, end - ti)));
        if (matchFrom(p, pi + n, t, end, out)) return true;
        out.pop_back();
      }
      return false;
    }
    if (ti >= t.size() || p[pi] != t[ti]) return false;
    ++pi;
    ++ti;
  }
  return ti == t.size();
}

}  // namespace

Numbered takeNumbers(std::string_view text) {
  Numbered out;
  for (size_t i = 0; i < text.size();) {
    // Digits glued to a letter before them ("F11") belong to a word, not a number.
    if (digit(text[i]) && i > 0 && (letter(text[i - 1]) || text[i - 1] == '{')) {
      while (i < text.size() && digit(text[i])) out.pattern += text[i++];
      continue;
    }
    if (const size_t n = numberAt(text, i); n > 0) {
      out.pattern += "{" + std::to_string(out.numbers.size()) + "}";
      out.numbers.emplace_back(text.substr(i, n));
      i += n;
    } else {
      out.pattern += text[i++];
    }
  }
  return out;
}

std::optional<Named> matchNamed(std::string_view pattern, std::string_view text) {
  Named out;
  if (!matchFrom(pattern, 0, text, 0, out)) return std::nullopt;
  return out;
}

bool hasNamed(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (placeholderAt(pattern, i) > 0 && letter(pattern[i + 1])) return true;
  }
  return false;
}

std::string fillIn(std::string_view translation, const std::vector<std::string>& numbers, const Named& named,
                   std::string_view thousands) {
  std::string out;
  for (size_t i = 0; i < translation.size();) {
    const size_t n = placeholderAt(translation, i);
    if (n == 0) {
      out += translation[i++];
      continue;
    }
    const std::string_view name = translation.substr(i + 1, n - 2);
    const std::string* value = nullptr;
    std::string number;
    if (digit(name[0])) {
      const size_t k = std::stoul(std::string(name));
      if (k < numbers.size()) {
        for (char c : numbers[k]) {
          if (c == ',') number += thousands;
          else number += c;
        }
        value = &number;
      }
    } else {
      for (const auto& [key, v] : named) {
        if (key == name) value = &v;
      }
    }
    out += value ? *value : std::string(translation.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (const size_t n = placeholderAt(text, i); n > 0) out.emplace_back(text.substr(i, n));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::lang
