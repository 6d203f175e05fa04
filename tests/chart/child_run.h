// Runs airwash-calc as a child process the way a user starts it (no display, no Qt settings),
// under limits that turn a runaway into a visible failure: an address-space limit for memory and
// a watchdog that kills a hang, which then shows as a signal.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

namespace airwash::chart_testing {

struct ChildLimits {
  rlim_t address_space = rlim_t{1} << 30;  // 1 GiB; not applied under AddressSanitizer
  rlim_t file_size = RLIM_INFINITY;
  bool ignore_file_size_signal = false;  // SIGXFSZ ignored: a write past the limit fails
  unsigned watchdog_seconds = 60;
};

struct ChildRun {
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;      // the signal that ended it, or 0
  std::string out, err;
};

// Runs airwash-calc with `arguments` and the variables `environment` ("NAME=value") added to a
// copy of this process's environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM.
ChildRun RunCalc(const std::vector<std::string>& arguments, const ChildLimits& limits = {},
                 const std::vector<std::string>& environment = {});

}  // namespace airwash::chart_testing
