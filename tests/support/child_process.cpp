/*
 * Runs a function in a forked child and carries its string back through a pipe. The child drops
 * root and sets its limit before the call. The parent reads to end of file, then reaps the child.
 */
#include "child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace airwash::testing_support {

UserIds UnprivilegedUser() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

bool BecomeUser(UserIds user) {
  if (::geteuid() != 0) return true;
  // The user goes last: once setuid gives up root, setgroups and setgid would be refused.
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

ChildOutcome InChild(const std::function<std::string()>& body, const ChildOptions& options) {
  // Looked up before the fork, as getpwnam is not async-signal-safe.
  const UserIds user = UnprivilegedUser();
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(fds[0]);
    if (options.unprivileged && !BecomeUser(user)) ::_exit(126);
    const rlimit file{options.file_size, options.file_size};
    if (::setrlimit(RLIMIT_FSIZE, &file) != 0) ::_exit(125);
    const std::string said = body();
    // A write may be partial: after 10 of 25 bytes, the next starts at 10.
    for (std::size_t at = 0; at < said.size();) {
      const ssize_t n = ::write(fds[1], said.data() + at, said.size() - at);
      if (n <= 0) ::_exit(124);
      at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildOutcome outcome;
  char buffer[4096];
  // Drained before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    outcome.said.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace airwash::testing_support
