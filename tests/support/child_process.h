// Running a piece of a test in a child process: to see a signal end it instead of the test
// binary, under a file-size limit, or as an ordinary user. Tests run as root on CI, and no file
// mode stops root; as the user "nobody" (without groups) the modes bind again, as they bind any
// user. When the tests do not run as root they are such a user already and stay who they are.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace airwash::testing_support {

struct ChildOptions {
  bool unprivileged = false;         // run as "nobody" when this process is root
  rlim_t file_size = RLIM_INFINITY;  // RLIMIT_FSIZE; SIGXFSZ keeps its default action
};

struct ChildOutcome {
  int exit_code = -1;  // -1 when a signal ended it
  int signal = 0;      // the signal that ended it, or 0
  std::string said;    // what `body` returned
};

// Runs `body` in a forked child and hands back what it returned.
ChildOutcome InChild(const std::function<std::string()>& body, const ChildOptions& options = {});

// The user and group an unprivileged child takes: "nobody" and its group.
struct UserIds {
  uid_t uid;
  gid_t gid;
};
UserIds UnprivilegedUser();

// In a child just forked, before anything else: becomes `user` when the process is root. Only
// system calls, so that it may run between fork and exec. False when that fails.
bool BecomeUser(UserIds user);

}  // namespace airwash::testing_support
