// Runs the real airwash-calc as a child process and collects what it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace airwash::cli::test {

struct ToolRun {
  int exit_code = -1;
  std::string out, err;
};

// `environment` replaces LC_ALL, LC_NUMERIC, LANG and LOCPATH (all unset unless given here);
// `input` is the child's standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::vector<std::pair<std::string, std::string>>& environment = {});

// A directory for LOCPATH that holds ru_RU.UTF-8 (decimal separator ','), made once with
// localedef from the system's locale sources.
std::string RussianLocaleDirectory();

// Writes `text` to a new temporary file and returns its path.
std::string TemporaryFile(const std::string& text);

}  // namespace airwash::cli::test
