// The runner's one option table against what uses it: the parser accepts exactly its flags, the
// help lists each with its argument and summary (and an alias on a line of its own), and
// docs/runner.md holds its table as made.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/runner/CommandLine.h"
#include "platform/runner/OptionTable.h"

namespace engine {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The docs' options table: the lines from "| Flag | Meaning |" to the first line after it that
// is not a table row.
std::string docsTable(const std::string& doc) {
  const size_t start = doc.find("| Flag | Meaning |");
  if (start == std::string::npos) return "";
  std::string out;
  std::istringstream lines(doc.substr(start));
  for (std::string line; std::getline(lines, line) && line.rfind('|', 0) == 0;) out += line + "\n";
  return out;
}

TEST(OptionTable, TheDocsTableIsTheOneMadeFromTheTable) {
  const auto doc = std::filesystem::path(FOOTBALL_SCENES_DIR).parent_path() / "docs" / "runner.md";
  const std::string made = optionsMarkdown();
  EXPECT_EQ(docsTable(readFile(doc)), made) << "docs/runner.md's options table should read:\n" << made;
}

TEST(OptionTable, EveryOptionIsAcceptedAsTheTableSpellsIt) {
  // A sample value for each kind of argument.
  auto sample = [](std::string_view argument) -> std::string {
    if (argument == "N") return "7";
    if (argument == "SECONDS") return "2";
    if (argument == "on|off") return "on";
    if (argument == "WxH") return "600x1000";
    return "x.png";
  };
  for (const auto& o : optionTable()) {
    std::vector<std::string> args{std::string(o.name)};
    if (!o.argument.empty()) args.push_back(sample(o.argument));
    if (o.name == "--screenshot") args.insert(args.end(), {"--at", "1"});
    if (o.name == "--at") args.insert(args.end(), {"--screenshot", "x.png"});
    if (o.name == "--gif") args.insert(args.end(), {"--replay", "r.replay", "--headless"});
    if (o.name == "--gif-from") args.insert(args.end(), {"--gif", "g.gif", "--replay", "r.replay", "--headless"});
    auto r = parseCommandLine(args);
    EXPECT_TRUE(r.ok()) << o.name << ": " << r.error;
    if (o.argument.empty()) {
      EXPECT_FALSE(parseCommandLine({std::string(o.name) + "=1"}).ok()) << o.name << " is a switch";
    } else {
      EXPECT_FALSE(parseCommandLine({std::string(o.name)}).ok()) << o.name << " takes a value";
    }
  }
  EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
  EXPECT_EQ(findOption("--nonsense"), nullptr);
}

TEST(OptionTable, HelpHasALinePerOptionWithItsArgumentAndSummary) {
  const std::string help = helpText("football");
  EXPECT_EQ(help.rfind("usage: football [OPTION]...\n", 0), 0u) << help;
  std::istringstream lines(help);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  for (const auto& o : optionTable()) {
    const std::string spelled = std::string(o.name) + (o.argument.empty() ? "" : " " + std::string(o.argument));
    bool found = false;
    for (const auto& line : all) {
      if (line.rfind("  " + spelled + " ", 0) == 0 && line.find(o.summary) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "no line for " << spelled << " in\n" << help;
    if (o.alias.empty()) continue;
    bool aliasFound = false;
    for (const auto& line : all) {
      if (line.rfind("  " + std::string(o.alias) + " ", 0) == 0 && line.ends_with("the same")) aliasFound = true;
    }
    EXPECT_TRUE(aliasFound) << "no line for " << o.alias << ", the same as " << o.name << ", in\n" << help;
  }
  for (const auto& line : all) EXPECT_LE(line.size(), 100u) << "a line too wide for a terminal: " << line;
}

}  // namespace
}  // namespace engine
