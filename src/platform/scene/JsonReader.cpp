// The quick JSON reader (see JsonReader.h): a recursive descent over the text that gives up,
// rather than reports, at anything it does not read exactly as json::parse does.
#include "platform/scene/JsonReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // The whole text as one value with nothing but white space around it.
  bool document(json& out) {
    if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF) return false;  // a byte-order mark
    return value(out, 0) && (skipSpace(), p_ == end_);
  }

 private:
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // `word` (true, false or null) as the value `v`.
  template <class V>
  bool literal(std::string_view word, V v, json& out) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    out = v;
    return true;
  }

  bool value(json& out, int depth) {
    skipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return literal("true", true, out);
      case 'f': return literal("false", false, out);
      case 'n': return literal("null", nullptr, out);
      default: return number(out);
    }
  }

  bool object(json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++p_;  // '{'
    out = json::object();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    std::string key;
    for (;;) {
      skipSpace();
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      // A repeated key: the last value is kept, as json::parse keeps it.
      json& slot = out.get_ref<json::object_t&>().try_emplace(key).first->second;
      if (!value(slot, depth)) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      return true;
    }
  }

  // The elements gather on a stack shared by every list being read, and each list is made at
  // its end with its size known: no list grows element by element (most are 3 numbers).
  bool array(json& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    ++p_;  // '['
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = json::array();
      return true;
    }
    const size_t base = elements_.size();
    for (;;) {
      json element;
      if (!value(element, depth)) return false;
      elements_.push_back(std::move(element));
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      const auto first = elements_.begin() + static_cast<std::ptrdiff_t>(base);
      json::array_t items(std::make_move_iterator(first), std::make_move_iterator(elements_.end()));
      elements_.erase(first, elements_.end());
      out = std::move(items);
      return true;
    }
  }

  // A string from its opening quote; `out` is overwritten.
  bool string(std::string& out) {
    ++p_;  // '"'
    out.clear();
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80) {
        ++p_;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (!escape(out)) return false;
      } else if (c < 0x20) {
        return false;  // a control character must be escaped
      } else if (!utf8(out)) {
        return false;
      }
    }
  }

  bool escape(std::string& out) {
    if (end_ - p_ < 2) return false;
    const char e = p_[1];
    p_ += 2;
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    if (end_ - p_ < 4) return false;
    unsigned code = 0;
    const auto [next, ec] = std::from_chars(p_, p_ + 4, code, 16);
    if (ec != std::errc() || next != p_ + 4) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;  // surrogates are left to json::parse
    p_ += 4;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong form, no surrogate, at
  // most U+10FFFF), copied as it is.
  bool utf8(std::string& out) {
    const auto byte = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char c = byte(0);
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ <= extra) return false;
    if (byte(1) < lo || byte(1) > hi) return false;
    for (int i = 2; i <= extra; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    }
    out.append(p_, p_ + extra + 1);
    p_ += extra + 1;
    return true;
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, typed as json::parse types it.
  bool number(json& out) {
    const char* start = p_;
    const char* q = p_;
    const bool negative = q != end_ && *q == '-';
    if (negative) ++q;
    if (q == end_ || !digit(*q)) return false;
    if (*q == '0') {
      ++q;
    } else {
      while (q != end_ && digit(*q)) ++q;
    }
    bool whole = true;
    if (q != end_ && *q == '.') {
      whole = false;
      ++q;
      if (q == end_ || !digit(*q)) return false;
      while (q != end_ && digit(*q)) ++q;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      whole = false;
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !digit(*q)) return false;
      while (q != end_ && digit(*q)) ++q;
    }
    p_ = q;
    if (whole && negative) {
      std::int64_t v = 0;
      const auto [next, ec] = std::from_chars(start, q, v);
      if (ec != std::errc() || next != q) return false;  // beyond 64 bits
      out = static_cast<json::number_integer_t>(v);
      return true;
    }
    if (whole) {
      std::uint64_t v = 0;
      const auto [next, ec] = std::from_chars(start, q, v);
      if (ec != std::errc() || next != q) return false;
      out = static_cast<json::number_unsigned_t>(v);
      return true;
    }
    // With strtod, as nlohmann's own parser reads a number, so that both give the same double on
    // every platform (the browser's C++ library has no from_chars for doubles).
    const std::string digits(start, q);
    char* next = nullptr;
    errno = 0;
    const double v = std::strtod(digits.c_str(), &next);
    // Too large for a double: left to nlohmann's parser, which says so. A result too small to be
    // normal (ERANGE too) is kept, as nlohmann's parser keeps it.
    if ((errno == ERANGE && std::fabs(v) == HUGE_VAL) || next != digits.c_str() + digits.size()) return false;
    out = static_cast<json::number_float_t>(v);
    return true;
  }

  const char* p_;
  const char* end_;
  std::vector<json> elements_;  // the elements of the lists being read, innermost last
};

}  // namespace

std::optional<json> readJson(std::string_view text) {
  json out;
  Reader reader(text);
  if (!reader.document(out)) return std::nullopt;
  return out;
}

}  // namespace engine
