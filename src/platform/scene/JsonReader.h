// A quick reader of the JSON of scene and prefab files: the same tree as nlohmann's
// json::parse, built in one pass over the text without its lexer's per-character work (the
// scene files of a level took a third of its start-up to parse). Depends on nlohmann-json.
//
// Contract:
//  - For every text it accepts, the tree is the one json::parse gives: the same kinds of value
//    (whole numbers without a sign as unsigned, with a minus as signed, the rest as floating
//    point, read exactly), the same texts, the last of a repeated key kept.
//  - It gives nothing, and the caller asks json::parse (for its tree or its error message), for
//    any text that is not valid JSON and for a few valid forms it leaves to it: a byte-order
//    mark, a whole number beyond 64 bits, a floating-point number out of range, an escaped
//    surrogate pair, nesting deeper than kMaxJsonDepth, and anything after a NUL byte that
//    follows the value (json::parse stops reading at a NUL).
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// The tree of `text`, or nothing (see above).
std::optional<nlohmann::json> readJson(std::string_view text);

}  // namespace engine
