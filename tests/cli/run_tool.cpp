#include "run_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace airwash::cli::test {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_TRUNC);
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
  int status = 0;
  ::waitpid(pid, &status, 0);
  ToolRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  for (const std::string& p : {in_path, out_path, err_path}) ::unlink(p.c_str());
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
