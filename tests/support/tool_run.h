// Runs a program, most often the real airwash-calc, as a child process started the way a user
// starts it (no display, no Qt platform, no locale variables), and collects what it writes.
// Limits turn a runaway into a visible failure: an address-space limit for memory and a watchdog
// that kills a hang, which then shows as a signal.
#pragma once

#include <sys/resource.h>

#include <string>
#include <utility>
#include <vector>

namespace airwash::testing_support {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Where the child's standard output goes.
enum class ToolOutput {
  kCaptured,    // into ToolRun::out
  kFullDevice,  // /dev/full: every write fails with "No space left on device"
  kClosedPipe,  // a pipe whose reader has gone, SIGPIPE ignored: "Broken pipe"
};

struct ToolOptions {
  std::string input;         // standard input
  std::string endless_line;  // not empty: repeated after `input` without end
  // Set in the child after DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, XDG_RUNTIME_DIR, LC_ALL,
  // LC_NUMERIC, LANG and LOCPATH are removed from a copy of this process's environment.
  Environment environment;
  ToolOutput output = ToolOutput::kCaptured;
  rlim_t address_space = rlim_t{1} << 30;  // 1 GiB; not applied under AddressSanitizer
  rlim_t file_size = RLIM_INFINITY;
  bool ignore_file_size_signal = false;  // SIGXFSZ ignored: a write past the limit fails
  bool pipe_signal_at_default = false;   // kClosedPipe: SIGPIPE left as a shell leaves it
  bool unprivileged = false;  // run as "nobody" when this process is root (see child_process.h)
  unsigned watchdog_seconds = 60;  // far beyond any run the tests make
};

// Options with only the standard input, or only the environment, given.
ToolOptions WithInput(std::string input);
ToolOptions WithEnvironment(Environment environment);
// Options under which the tool may write `bytes` to a file, then every write fails with EFBIG.
ToolOptions WithFileSizeLimit(rlim_t bytes);

struct ToolRun {
  int exit_code = -1;  // -1 when a signal ended it
  int signal = 0;      // the signal that ended it, or 0
  std::string out, err;
};

// Runs `program` (a path, or a name looked up in PATH) with `arguments`.
ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ToolOptions& options = {});

// Runs the built airwash-calc.
ToolRun RunCalc(const std::vector<std::string>& arguments, const ToolOptions& options = {});

// A new file in /tmp holding `text`, removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace airwash::testing_support
