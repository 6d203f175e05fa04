/*
 * Starts the tool with fork and execve and collects its exit code or signal and its output.
 * Arguments, environment and two unlinked temporary files are prepared before the fork; the child
 * only redirects, sets limits and execs. Output goes to files rather than pipes, so the parent can
 * wait first and read afterwards without a full pipe blocking the child.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace airwash::chart_testing {
namespace {

// A file for a child's output, already unlinked: only the descriptor holds it.
int AnonymousFile() {
  char name[] = "/tmp/airwash-child-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) ::unlink(name);
  return fd;
}

// Takes over fd and closes it. The rewind is needed because the child's duplicates share the file
// offset, which its writes left at the end.
std::string ReadAll(int fd) {
  std::string text;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

// Filtering comes before adding, so a QT_QPA_PLATFORM in `added` survives as the only one.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") ||
        v.starts_with("QT_QPA_PLATFORM="))
      continue;
    env.emplace_back(v);
  }
  env.insert(env.end(), added.begin(), added.end());
  return env;
}

// The pointers borrow the strings' buffers: `texts` must outlive them unchanged. execve needs the
// closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildRun RunCalc(const std::vector<std::string>& arguments, const ChildLimits& limits,
                 const std::vector<std::string>& environment) {
  std::vector<std::string> args = {AIRWASH_CALC};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = ChildEnvironment(environment);
  const std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  const int out = AnonymousFile(), err = AnonymousFile();
  ChildRun run;
  if (out < 0 || err < 0) return run;

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::dup2(out, 1);
    ::dup2(err, 2);
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{limits.address_space, limits.address_space};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit file{limits.file_size, limits.file_size};
    ::setrlimit(RLIMIT_FSIZE, &file);
    // An ignored signal stays ignored across execve, while a handler would be reset.
    if (limits.ignore_file_size_signal) ::signal(SIGXFSZ, SIG_IGN);
    ::alarm(limits.watchdog_seconds);  // survives exec: a hang ends by SIGALRM
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // If fork failed, exit_code stays -1 and signal 0; 127 is also what a failed execve gives.
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (pid > 0 && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (pid > 0 && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

}  // namespace airwash::chart_testing
