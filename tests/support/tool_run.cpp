#include "tool_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "child_process.h"

extern char** environ;

// AddressSanitizer reserves terabytes of address space for its shadow memory: under it the child
// gets no address-space limit. GCC says so with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define AIRWASH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AIRWASH_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef AIRWASH_ADDRESS_SANITIZER
#define AIRWASH_ADDRESS_SANITIZER 0
#endif
namespace airwash::testing_support {
namespace {

// A temporary file holding `text`, already unlinked: only the descriptor holds it.
int AnonymousFile(const std::string& text = "") {
  char name[] = "/tmp/airwash-tool-run-XXXXXX";
  const int fd = ::mkostemp(name, O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("mkostemp failed");
  ::unlink(name);
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("write failed");
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// Everything in the file behind `fd`, which is closed afterwards.
std::string ReadAll(int fd) {
  std::string text;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

bool WriteAll(int fd, const std::string& text) {
  for (const char *p = text.data(), *end = p + text.size(); p < end;) {
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(end - p));
    if (n <= 0) return false;
    p += n;
  }
  return true;
}

std::vector<std::string> ChildEnvironment(const Environment& added) {
  static constexpr std::string_view kRemoved[] = {
      "DISPLAY=",         "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=",
      "XDG_RUNTIME_DIR=",  // no display
      "LC_ALL=",          "LC_NUMERIC=",      "LANG=",
      "LOCPATH=",  // the C locale
  };
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    bool removed = false;
    for (const std::string_view name : kRemoved) removed = removed || entry.starts_with(name);
    if (!removed) environment.emplace_back(entry);
  }
  for (const auto& [name, value] : added) environment.push_back(name + "=" + value);
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// `program` itself when it names a path, else the first executable of that name in PATH.
std::string Located(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const std::size_t colon = std::min(rest.find(':'), rest.size());
    const std::string candidate = std::string(rest.substr(0, colon)) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    rest.remove_prefix(std::min(colon + 1, rest.size()));
  }
  return program;
}

// A process that writes `head`, then `line` over and over, into `fd` until a write fails.
pid_t StartFeeder(int fd, const std::string& head, const std::string& line) {
  std::string lines;
  while (lines.size() < (1 << 16)) lines += line;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (WriteAll(fd, head))
      while (WriteAll(fd, lines)) {
      }
    ::_exit(0);
  }
  return pid;
}

// Standard input: a file holding the input, or a pipe fed without end by `*feeder`.
int StandardInput(const ToolOptions& options, pid_t* feeder) {
  if (options.endless_line.empty()) return AnonymousFile(options.input);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  *feeder = StartFeeder(fds[1], options.input, options.endless_line);
  ::close(fds[1]);
  return fds[0];
}

int StandardOutput(ToolOutput output) {
  switch (output) {
    case ToolOutput::kCaptured:
      return AnonymousFile();
    case ToolOutput::kFullDevice:
      return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    case ToolOutput::kClosedPipe: {
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
      ::close(fds[0]);  // nobody reads the pipe
      return fds[1];
    }
  }
  return -1;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, const std::vector<char*>& envp, int in,
                            int out, int err, const ToolOptions& options, UserIds user) {
  if (in < 0 || out < 0 || err < 0) ::_exit(126);
  if (options.unprivileged && !BecomeUser(user)) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  // Exec keeps an ignored SIGPIPE: a write to the pipe without a reader fails with EPIPE.
  ::signal(SIGPIPE, options.output == ToolOutput::kClosedPipe && !options.pipe_signal_at_default
                        ? SIG_IGN
                        : SIG_DFL);
#if !AIRWASH_ADDRESS_SANITIZER
  const rlimit memory{options.address_space, options.address_space};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  const rlimit file{options.file_size, options.file_size};
  ::setrlimit(RLIMIT_FSIZE, &file);
  if (options.ignore_file_size_signal) ::signal(SIGXFSZ, SIG_IGN);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// Waits for `pid`; kills it when it has not ended within `seconds`, so that a hang fails its
// test instead of stalling the suite.
int WaitWithWatchdog(pid_t pid, unsigned seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  auto pause = std::chrono::microseconds(500);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  return status;
}

}  // namespace

ToolOptions WithInput(std::string input) {
  ToolOptions options;
  options.input = std::move(input);
  return options;
}

ToolOptions WithEnvironment(Environment environment) {
  ToolOptions options;
  options.environment = std::move(environment);
  return options;
}

ToolOptions WithFileSizeLimit(rlim_t bytes) {
  ToolOptions options;
  options.file_size = bytes;
  options.ignore_file_size_signal = true;
  return options;
}

TemporaryFile::TemporaryFile(const std::string& text) {
  char path[] = "/tmp/airwash-test-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  const bool written = WriteAll(fd, text);
  ::close(fd);
  if (!written) {
    ::unlink(path);
    throw std::runtime_error("write failed");
  }
  path_ = path;
}

TemporaryFile::~TemporaryFile() { ::unlink(path_.c_str()); }

ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ToolOptions& options) {
  std::vector<std::string> args = {Located(program)};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = ChildEnvironment(options.environment);
  const std::vector<char*> argv = Pointers(args), envp = Pointers(environment);

  pid_t feeder = -1;
  const int in = StandardInput(options, &feeder);
  const int out = StandardOutput(options.output);
  const int err = AnonymousFile();
  const UserIds user = UnprivilegedUser();
  const pid_t pid = ::fork();
  if (pid == 0) ExecChild(argv, envp, in, out, err, options, user);
  ::close(in);
  if (options.output != ToolOutput::kCaptured) ::close(out);

  ToolRun run;
  const int status = pid > 0 ? WaitWithWatchdog(pid, options.watchdog_seconds) : 0;
  if (pid > 0 && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (pid > 0 && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  if (feeder > 0) {
    ::kill(feeder, SIGKILL);  // it may still be writing into a pipe nobody reads
    ::waitpid(feeder, nullptr, 0);
  }
  if (options.output == ToolOutput::kCaptured) run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

ToolRun RunCalc(const std::vector<std::string>& arguments, const ToolOptions& options) {
  return RunProgram(AIRWASH_CALC, arguments, options);
}

}  // namespace airwash::testing_support
