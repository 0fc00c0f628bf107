#include "automation/Usage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/ScriptCommands.h"
#include "base/RunConfig.h"

namespace {

using namespace plat::automation;

// A value each kind of argument accepts.
std::string sample(const std::string& argument) {
  if (argument == "WxH") return "800x600";
  if (argument == "N") return "16";
  if (argument == "N|auto") return "2";
  if (argument == "FILE") return "run.txt";
  if (argument == "N FILE") return "1 page.png";
  if (argument == "X Y" || argument == "[X Y]") return "10 20";
  if (argument == "C") return "a";
  if (argument == "NAME") return "Left";
  if (argument == "STRING") return "some text";
  if (argument == "MS") return "100";
  return "";
}

TEST(Usage, EveryOptionItNamesIsAccepted) {
  for (const OptionInfo& o : command_line_options()) {
    // The headless backend is chosen first because a script option is an error with the default
    // one.
    std::vector<std::string> args{"--headless", o.name};
    if (*o.argument) args.push_back(sample(o.argument));
    std::vector<const char*> argv;
    // argv borrows pointers from the strings in args, so it is filled only once args has stopped
    // growing.
    for (const std::string& a : args) argv.push_back(a.c_str());
    const plat::RunConfig config = plat::parse_run_config(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(config.error, "") << o.name;
  }
}

TEST(Usage, EveryCommandAndKeyItNamesIsAcceptedAsTheParserReadsIt) {
  for (const ScriptCommandInfo& c : script_commands()) {
    const std::string line = std::string(c.name) + " " + sample(c.arguments);
    auto parsed = parse_script(line);
    ASSERT_FALSE(parsed.is_error()) << line << ": " << parsed.error().detail;
    EXPECT_EQ(parsed.value().front().kind, c.kind) << line;
  }
  for (const ScriptKeyName& k : script_key_names()) {
    auto parsed = parse_script(std::string("keydown ") + k.name);
    ASSERT_FALSE(parsed.is_error()) << k.name;
    EXPECT_EQ(parsed.value().front().virtual_key, k.virtual_key) << k.name;
  }
}

TEST(Usage, TheHelpTextListsEveryOptionCommandAndKey) {
  const std::string help = usage_text("velmora");
  // rfind limited to position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(help.rfind("Usage: velmora ", 0), 0u);
  for (const OptionInfo& o : command_line_options()) EXPECT_NE(help.find(std::string("  ") + o.name), std::string::npos) << o.name;
  // The newline and indent tie the name to the start of a line, and the space after a command with
  // arguments stops it matching a longer name.
  for (const ScriptCommandInfo& c : script_commands())
    EXPECT_NE(help.find(std::string("\n  ") + c.name + (*c.arguments ? " " : "")), std::string::npos) << c.name;
  for (const ScriptKeyName& k : script_key_names()) EXPECT_NE(help.find(std::string(" ") + k.name), std::string::npos) << k.name;
}

}  // namespace
