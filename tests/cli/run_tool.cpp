#include "run_tool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace airwash::cli::test {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the tool with these descriptors as its standard input, output and error (each closed
// here afterwards). `environment` replaces LC_ALL, LC_NUMERIC, LANG and LOCPATH.
// With `ignore_sigpipe` the tool starts with SIGPIPE ignored (which exec keeps), so a write to a
// pipe without a reader fails with EPIPE instead of ending it.
pid_t Start(const std::vector<std::string>& arguments, int in, int out, int err,
            const std::vector<std::pair<std::string, std::string>>& environment = {},
            bool ignore_sigpipe = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (ignore_sigpipe) ::signal(SIGPIPE, SIG_IGN);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) ::unsetenv(name);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(AIRWASH_CALC));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(AIRWASH_CALC, argv.data());
    _exit(127);
  }
  for (const int fd : {in, out, err}) ::close(fd);
  return pid;
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits for `pid`; kills it when it has not ended after a minute, far beyond any run the tests
// make, so a tool that hangs fails its test instead of stalling the suite.
int WaitWithWatchdog(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ExitCode(status);
}

bool WriteAll(int fd, const std::string& text) {
  for (const char *p = text.data(), *end = p + text.size(); p < end;) {
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(end - p));
    if (n <= 0) return false;
    p += n;
  }
  return true;
}

// A process that writes `head`, then `line` over and over, into the pipe `fds` until a write
// fails; `line` empty: `head` alone.
pid_t StartFeeder(const int fds[2], const std::string& head, const std::string& line) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string lines;
    while (!line.empty() && lines.size() < (1 << 16)) lines += line;
    if (WriteAll(fds[1], head))
      while (!lines.empty() && WriteAll(fds[1], lines)) {
      }
    _exit(0);
  }
  ::close(fds[1]);
  return pid;
}

}  // namespace

std::string TemporaryFile(const std::string& text) {
  char path[] = "/tmp/airwash-cli-test-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("write failed");
  ::close(fd);
  return path;
}

ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input,
                const std::vector<std::pair<std::string, std::string>>& environment) {
  // Files rather than pipes: no child can block on a full pipe while the parent waits.
  const std::string in_path = TemporaryFile(input);
  const std::string out_path = TemporaryFile("");
  const std::string err_path = TemporaryFile("");
  const pid_t pid = Start(arguments, ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC),
                          ::open(out_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC),
                          ::open(err_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), environment);
  ToolRun run;
  run.exit_code = WaitWithWatchdog(pid);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  for (const std::string& p : {in_path, out_path, err_path}) ::unlink(p.c_str());
  return run;
}

ToolRun RunToolWithFailingOutput(const std::vector<std::string>& arguments, FailingOutput output,
                                 const std::string& head, const std::string& line) {
  const std::string err_path = TemporaryFile("");
  int input[2], out[2];
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  if (output == FailingOutput::kFullDevice) {
    ::close(out[1]);
    out[1] = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  }
  ::close(out[0]);  // nobody reads the pipe
  const pid_t feeder = StartFeeder(input, head, line);
  const pid_t tool = Start(arguments, input[0], out[1],
                           ::open(err_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), {}, true);
  ToolRun run;
  run.exit_code = WaitWithWatchdog(tool);
  ::kill(feeder, SIGKILL);  // it may still be writing into a pipe nobody reads
  ::waitpid(feeder, nullptr, 0);
  run.err = ReadFile(err_path);
  ::unlink(err_path.c_str());
  return run;
}

std::string RussianLocaleDirectory() {
  const std::string dir = AIRWASH_TEST_LOCALES;
  struct stat info {};
  if (::stat((dir + "/ru_RU.UTF-8/LC_NUMERIC").c_str(), &info) != 0) {
    ::mkdir(dir.c_str(), 0755);
    const std::string command = "localedef -i ru_RU -f UTF-8 '" + dir + "/ru_RU.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 ||
        ::stat((dir + "/ru_RU.UTF-8/LC_NUMERIC").c_str(), &info) != 0)
      throw std::runtime_error("localedef could not make ru_RU.UTF-8 (package locales)");
  }
  return dir;
}

}  // namespace airwash::cli::test
