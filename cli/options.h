// The command line of airwash-calc: options from one table, NAME=VALUE assignments after them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "status.h"

namespace airwash::cli {

struct Options {
  bool help = false;
  bool version = false;
  bool ashrae = false;  // --ashrae: each point's φ by the standard beside the method's
  bool strict = false;  // --strict: exit code 3 when a page or a batch row has a finding
  std::optional<std::string> scheme;  // --scheme N or all: single mode
  std::optional<std::string> input;   // --input FILE: single mode's inputs from a project file
  std::optional<std::string> batch;   // --batch FILE|-: batch mode
  std::optional<std::string> sep;     // --sep . or ,
  std::optional<std::string> chart;   // --chart FILE: single mode's I-d diagram
  std::optional<std::string> report;  // --report FILE: single mode's design report (PDF)
  std::optional<std::string> basis;   // --basis method|standard: whose relations calculate
  // --chart-lines standard|method: whose relations draw the grid of --chart's diagram
  std::optional<std::string> chart_lines;
  std::vector<std::string> assignments;  // NAME=VALUE inputs of single mode
};

// An option either takes a value ("--name VALUE" or "--name=VALUE") or is a flag.
struct OptionEntry {
  const char* name;
  std::optional<std::string> Options::*value;
  bool Options::*flag;
};
extern const OptionEntry kOptionEntries[];

// Fills `options` from the command line, or says why it cannot be read.
Status ParseOptions(int argc, const char* const* argv, Options& options);

// The text of --help.
extern const char kUsage[];

}  // namespace airwash::cli
