// The command line of airwash-calc: options from one table, NAME=VALUE assignments after them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace airwash::cli {

struct Options {
  bool help = false;
  std::optional<std::string> scheme;  // --scheme N: single mode
  std::optional<std::string> batch;   // --batch FILE|-: batch mode
  std::optional<std::string> sep;     // --sep . or ,
  std::optional<std::string> chart;   // --chart FILE: single mode's I-d diagram
  std::vector<std::string> assignments;  // NAME=VALUE inputs of single mode
};

// An option either takes a value ("--name VALUE" or "--name=VALUE") or is a flag.
struct OptionEntry {
  const char* name;
  std::optional<std::string> Options::*value;
  bool Options::*flag;
};
extern const OptionEntry kOptionEntries[];

// False with `error` set when the command line cannot be read.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The text of --help.
extern const char kUsage[];

}  // namespace airwash::cli
