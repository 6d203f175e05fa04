#include "atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace airwash::files {
namespace {

Status Failed(int error) { return Status::Failed(std::strerror(error)); }

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process without a word, and in the window with the user's edits. While this lives the signal
// is held back on this thread, so that such a write fails with EFBIG and is reported like any
// other failure; the signal it left pending is taken away before the old mask comes back.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &previous_);
  }
  ~FileSizeSignalHeld() {
    const int error = errno;
    const timespec no_wait{0, 0};
    while (sigtimedwait(&signal_, nullptr, &no_wait) == SIGXFSZ) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = error;
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_, previous_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The mode a new file gets: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The name a chain of symbolic links starting at `path` ends at, whether that file exists or
// not: a save through a link writes the file it names and keeps the link, as a shell
// redirection does, also when that file is still to be made.
Status FollowLinks(std::string path, std::string& target) {
  for (int hop = 0; hop < 40; ++hop) {  // as many as the system follows
    struct stat st;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failed(errno);
    if (!exists || !S_ISLNK(st.st_mode)) {
      target = std::move(path);
      return {};
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
    if (n < 0) return Failed(errno);
    if (static_cast<std::size_t>(n) == sizeof link) return Failed(ENAMETOOLONG);
    std::string next(link, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = std::move(next);
  }
  return Failed(ELOOP);
}

// The temporary's name beside `target`: ".NAME.XXXXXX", NAME shortened (at a character's start)
// so that the temporary's name is no longer than the longest name the target itself may have.
std::string TemporaryPattern(const std::string& target) {
  constexpr std::size_t kLongestName = NAME_MAX;
  constexpr std::string_view kSuffix = ".XXXXXX";
  const std::size_t slash = target.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t size = std::min(target.size() - start, kLongestName - 1 - kSuffix.size());
  while (size > 0 && start + size < target.size() &&
         (static_cast<unsigned char>(target[start + size]) & 0xC0) == 0x80)
    --size;  // not in the middle of a UTF-8 character
  return target.substr(0, start) + "." + target.substr(start, size) + std::string(kSuffix);
}

// A save killed between writing its temporary and renaming it leaves the temporary behind. Those
// of `pattern` (".NAME.XXXXXX" beside the target) that are this user's regular files and were
// last written over a minute ago belong to no save still going on, and are removed.
void RemoveOrphanedTemporaries(const std::string& pattern) {
  constexpr std::string_view kRandom = "XXXXXX";
  constexpr time_t kOrphanedAfterSeconds = 60;
  const std::size_t slash = pattern.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::string directory = start == 0 ? "." : pattern.substr(0, start);
  const std::string_view prefix =  // ".NAME."
      std::string_view(pattern).substr(start, pattern.size() - start - kRandom.size());
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const time_t now = ::time(nullptr);
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kRandom.size() || !name.starts_with(prefix)) continue;
    const std::string_view random = name.substr(prefix.size());
    if (!std::all_of(random.begin(), random.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    struct stat st;
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtime < now - kOrphanedAfterSeconds)
      ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Writes `data` to a temporary file beside `target` and renames it over `target`.
Status WriteAndReplace(const std::string& target, std::string_view data, mode_t mode) {
  const std::string pattern = TemporaryPattern(target);
  RemoveOrphanedTemporaries(pattern);
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failed(errno);
  int error = 0;
  {
    const FileSizeSignalHeld held;
    if (!WriteAll(fd, data) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.data(), target.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.data());
  return Failed(error);
}

// The file a chain of links starting at `path` ends at, and whether it exists (then `st` holds
// what it is); a target that exists and is not a regular file is refused.
Status LookAtTarget(const std::string& path, std::string& target, struct stat& st, bool& exists) {
  if (Status s = FollowLinks(path, target); !s.ok()) return s;
  exists = ::stat(target.c_str(), &st) == 0;
  if (!exists) return errno == ENOENT ? Status() : Failed(errno);
  if (!S_ISREG(st.st_mode)) return Status::Failed(std::string(kNotARegularFile));
  return {};
}

}  // namespace

Status CheckTarget(const std::string& path) {
  std::string target;
  struct stat st;
  bool exists = false;
  return LookAtTarget(path, target, st, exists);
}

Status WriteFileAtomically(const std::string& path, std::string_view data) {
  std::string target;
  struct stat st;
  bool exists = false;
  if (Status s = LookAtTarget(path, target, st, exists); !s.ok()) return s;
  if (!exists) return WriteAndReplace(target, data, NewFileMode());
  // The rename needs only the directory's permission; a file its user may not write is refused
  // as writing into it would be ("Permission denied").
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Failed(errno);
  return WriteAndReplace(target, data, st.st_mode & 07777);
}

}  // namespace airwash::files
