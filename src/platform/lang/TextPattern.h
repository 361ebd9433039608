// The patterns the catalogues hold for texts the game composes: numbers are taken out of a text
// as numbered placeholders ("LEVELS 1 - 15" is "LEVELS {0} - {1}"), and a catalogue text may name
// a part that varies ("Saved in {folder}"). A translation places the placeholders where its
// language wants them, in any order. Standard library only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::lang {

// A text with its numbers taken out: `pattern` has {0}, {1}... where the numbers stood (a
// number is a run of digits, with "," between groups of three: "1,000"), `numbers` the numbers
// as written, in order.
struct Numbered {
  std::string pattern;
  std::vector<std::string> numbers;
};
Numbered takeNumbers(std::string_view text);

// The values of a pattern's named placeholders ("{folder}") when `text` is that pattern with
// them filled in (each with at least one character); nullopt when it is not.
using Named = std::vector<std::pair<std::string, std::string>>;
std::optional<Named> matchNamed(std::string_view pattern, std::string_view text);

// Whether a pattern holds a named placeholder (a name of letters, digits and '_' that starts
// with a letter, in braces).
bool hasNamed(std::string_view pattern);

// `translation` with {0}, {1}... replaced by `numbers` (each with its "," written as
// `thousands`) and {name} by the named values; a placeholder with no value is left as written.
std::string fillIn(std::string_view translation, const std::vector<std::string>& numbers, const Named& named,
                   std::string_view thousands = ",");

// The placeholders of a text ("{0}", "{folder}"), sorted: a translation must hold the same.
std::vector<std::string> placeholders(std::string_view text);

}  // namespace engine::lang
