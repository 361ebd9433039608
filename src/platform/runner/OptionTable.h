// The runner's options, each written once: its name, its argument and what it means. The one
// table feeds the command-line parser (which flags take a value), `--help`, and the options
// table of docs/runner.md (a test keeps that copy the same as optionsMarkdown()).
// Pure data and text; depends on the standard library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OptionInfo {
  std::string_view name;      // "--seed"
  std::string_view argument;  // "N"; empty for a switch
  std::string_view summary;   // one line for --help
  std::string_view details;   // more for the docs' table; may be empty
  std::string_view alias;     // another spelling ("-h"); may be empty
};

// Every option, in the order --help lists them.
const std::vector<OptionInfo>& optionTable();

// The option named `name` (its name or alias), or null.
const OptionInfo* findOption(std::string_view name);

// The text --help prints for the executable `program`: the usage line, one line per option
// (name, argument, summary) and where the rest is written.
std::string helpText(const std::string& program);

// The short usage printed after a command-line error.
std::string usageText(const std::string& program);

// The options as the Markdown table of docs/runner.md ("| Flag | Meaning |", a row each).
std::string optionsMarkdown();

}  // namespace engine
