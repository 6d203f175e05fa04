#include "atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace airwash::files {
namespace {

Status Failed(int error) {
  return Status::Failed(std::strerror(error));
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The mode a new file gets (0666 less the umask), or the old file's mode.
mode_t ModeFor(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes `data` where `path` is, for a target a rename cannot replace.
Status WriteInPlace(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Failed(errno);
  int error = WriteAll(fd, data) ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? Status() : Failed(error);
}

// Writes `data` to a temporary file beside `target` and renames it over `target`.
Status WriteAndReplace(const std::string& target, std::string_view data) {
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string pattern = dir + "." + base + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failed(errno);
  int error = 0;
  if (!WriteAll(fd, data) || ::fchmod(fd, ModeFor(target)) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.data(), target.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.data());
  return Failed(error);
}

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view data,
                           NonRegularTarget non_regular) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {  // follows a symbolic link
    if (errno != ENOENT) return Failed(errno);
    return WriteAndReplace(path, data);
  }
  if (!S_ISREG(st.st_mode)) {
    if (non_regular == NonRegularTarget::kRefuse)
      return Status::Failed(std::string(kNotARegularFile));
    return WriteInPlace(path, data);
  }
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return WriteAndReplace(path, data);
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return Failed(errno);
  return WriteAndReplace(resolved, data);
}

}  // namespace airwash::files
