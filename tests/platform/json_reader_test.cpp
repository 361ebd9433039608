// The quick JSON reader of the scene files: every text it reads gives the tree json::parse
// gives, kind of value by kind of value; anything invalid, and the few valid forms it leaves to
// json::parse, it gives up on; the game's own scene and prefab files all read the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/scene/JsonReader.h"

namespace {

using nlohmann::json;

// Whether the trees are the same: the same kind at every node (an unsigned 5 is not a signed
// 5), the same values (the sign of a zero included), the same keys in the same order.
::testing::AssertionResult sameTree(const json& a, const json& b, const std::string& at = "top") {
  if (a.type() != b.type()) {
    return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " against " << b.type_name() << " "
                                         << b.dump();
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
    return ::testing::AssertionSuccess();
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " keys against " << b.size();
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key())
        return ::testing::AssertionFailure() << at << ": key '" << i.key() << "' against '" << j.key() << "'";
      if (auto r = sameTree(*i, *j, at + "." + i.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " elements against " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
      if (auto r = sameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
  return ::testing::AssertionSuccess();
}

TEST(JsonReader, ReadsEveryFormAsJsonParseDoes) {
  const char* texts[] = {
      "true",
      "false",
      "null",
      "{}",
      "[]",
      " \t\r\n [ ] \n",
      R"({"a": 1, "b": [true, false, null], "c": {"d": "e"}, "": {}})",
      R"({"z": 1, "a": 2, "m": 3})",  // keys come back sorted either way
      R"({"k": 1, "k": [2, 3]})",
      R"({"k": {"x": 1}, "k": "last"})",  // a repeated key keeps the last
      "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]",
      "[0.0, -0.0, 1.5, -2.25, 0.1, 1e3, 1E-3, 2.5e+2, 6.02214076e23, 1e308, 4.9e-324, 3.4028234663852886e38]",
      R"(["", "plain", "\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac\u0000x", "\u007F\u0080\u07ff\u0800\uFFFF"])",
      "[\"caf\xC3\xA9\", \"\xE2\x82\xAC 5\", \"\xF0\x9F\x98\x80\", \"\xF4\x8F\xBF\xBF\", \"\xED\x9F\xBF\"]",
      R"({"objects": [{"name": "Ball", "position": [0, 0.11, -3.5], "components": [{"type": "Rigidbody", "mass": 0.43}]}]})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::optional<json> quick = engine::readJson(text);
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(sameTree(*quick, json::parse(text)));
  }
}

TEST(JsonReader, GivesUpOnWhatIsInvalidAndOnTheFormsItLeavesToJsonParse) {
  struct Case {
    std::string text;
    bool valid;  // whether json::parse reads it (then the reader leaves it to json::parse)
  };
  const Case cases[] = {
      {"", false},
      {"   ", false},
      {"{", false},
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"{\"a\": 1,}", false},
      {"{1: 2}", false},
      {"01", false},
      {"1.", false},
      {".5", false},
      {"+1", false},
      {"-", false},
      {"1e", false},
      {"tru", false},
      {"nul", false},
      {"[true false]", false},
      {"1 2", false},
      {"{} x", false},
      {"\"open", false},
      {"\"a\x01\"", false},
      {"\"\\x\"", false},
      {"\"\\u12\"", false},
      {"\"\\u12G4\"", false},
      {"\"\\ud800\"", false},
      {"\"\\udc00\"", false},
      {"\"\xC0\xAF\"", false},
      {"\"\xC1\xBF\"", false},
      {"\"\xE0\x80\xAF\"", false},
      {"\"\xED\xA0\x80\"", false},
      {"\"\xF4\x90\x80\x80\"", false},
      {"\"\xF5\x80\x80\x80\"", false},
      {"\"\xE2\x82\"", false},
      {"\"\x80\"", false},
      {"\xC3\xA9", false},
      {std::string("[1,\0 2]", 7), false},
      {"1e999", false},
      {"-1e999", false},
      // Valid, but left to json::parse:
      {"\xEF\xBB\xBF{}", true},        // a byte-order mark
      {"\"\\ud83d\\ude00\"", true},    // an escaped surrogate pair
      {"18446744073709551616", true},  // beyond 64 bits: json::parse makes it floating point
      {"-9223372036854775809", true},
      {std::string(300, '[') + std::string(300, ']'), true},  // deeper than kMaxJsonDepth
      {std::string("{\"a\": 1}\0 trailing", 18), true},       // json::parse stops at a NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(engine::readJson(c.text).has_value());
    EXPECT_EQ(json::accept(c.text), c.valid);
  }
  const std::string justDeepEnough = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
  EXPECT_TRUE(engine::readJson(justDeepEnough).has_value());
}

TEST(JsonReader, TheGamesSceneAndPrefabFilesReadAsJsonParseReadsThem) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FOOTBALL_SCENES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<json> quick = engine::readJson(text.str());
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(sameTree(*quick, json::parse(text.str())));
    ++files;
  }
  EXPECT_GT(files, 40) << "the scenes and their prefabs";
}

}  // namespace
