// Runs the real airwash-calc as a child process and collects what it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace airwash::cli::test {

struct ToolRun {
  int exit_code = -1;  // 128 + the signal's number when a signal ended the tool
  std::string out, err;
};

// `environment` replaces LC_ALL, LC_NUMERIC, LANG and LOCPATH (all unset unless given here);
// `input` is the child's standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::vector<std::pair<std::string, std::string>>& environment = {});

// Standard output that refuses every write.
enum class FailingOutput {
  kFullDevice,  // /dev/full: "No space left on device"
  kClosedPipe,  // a pipe whose reader has gone, with SIGPIPE ignored: "Broken pipe"
};

// Runs the tool with standard output failing as `output` says and standard input `head`
// followed by `line` repeated without end (`line` empty: `head` alone). A tool that has not
// ended after a generous while is killed, so a hang shows as exit code 128 + SIGKILL.
ToolRun RunToolWithFailingOutput(const std::vector<std::string>& arguments, FailingOutput output,
                                 const std::string& head, const std::string& line = "");

// A directory for LOCPATH that holds ru_RU.UTF-8 (decimal separator ','), made once with
// localedef from the system's locale sources.
std::string RussianLocaleDirectory();

// Writes `text` to a new temporary file and returns its path.
std::string TemporaryFile(const std::string& text);

}  // namespace airwash::cli::test
