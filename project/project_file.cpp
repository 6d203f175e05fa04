#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fault.h"
#include "fixed4.h"

namespace airwash::project {
namespace {

constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kSchemeKey = "scheme";
constexpr std::string_view kFormatPrefix = "# airwash project, format ";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

// The keys in the order the file lists them; a line number per key tells where it stood.
constexpr int kKeyCount = 2 + kInputCount;
int KeySlot(std::string_view key) {
  if (key == kTitleKey) return 0;
  if (key == kSchemeKey) return 1;
  const int input = InputIndex(key);
  return input < 0 ? -1 : 2 + input;
}

// Replaces line breaks and other control characters, which a one-line value cannot hold.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return std::string(Trim(line));
}

std::string SystemError(int error) { return std::strerror(error); }

}  // namespace

Status ParseProject(std::string_view text, std::string_view file_name, Project& project) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  Project read;
  int seen_at[kKeyCount] = {};  // the line of each key, 0 while not seen
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    auto refuse = [&](const std::string& what) {
      return Status::Failed(std::string(file_name) + ":" + std::to_string(number) + ": " + what);
    };
    if (line.substr(0, kFormatPrefix.size()) == kFormatPrefix) {
      const std::string_view format = Trim(line.substr(kFormatPrefix.size()));
      if (format != "1")
        return refuse("формат проекта " + Quoted(format) + " этой версией не читается");
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      return refuse("строка " + Quoted(line) + " не вида «ключ = значение»");
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const int slot = KeySlot(key);
    if (slot < 0) return refuse("неизвестный ключ " + Quoted(key));
    if (seen_at[slot] != 0)
      return refuse("ключ " + Quoted(key) + " повторён (он уже был в строке " +
                    std::to_string(seen_at[slot]) + ")");
    seen_at[slot] = number;
    if (key == kTitleKey) {
      read.title = std::string(value);
    } else if (key == kSchemeKey) {
      read.scheme = SchemeFromNumber(value);
      if (!read.scheme) return refuse("схема " + Quoted(value) + " не одна из 1, 2, 3, 4");
    } else {
      try {
        read.inputs[static_cast<std::size_t>(slot - 2)] = ParseFixed4(value, '.');
      } catch (const Fault&) {
        return refuse("значение " + std::string(key) + " " + Quoted(value) +
                      " не число (дробная часть отделяется точкой)");
      }
    }
  }
  project = std::move(read);
  return {};
}

std::string FormatProject(const Project& project) {
  std::string text = std::string(kFormatLine) + "\n";
  const std::string title = OneLine(project.title);
  if (!title.empty()) text += std::string(kTitleKey) + " = " + title + "\n";
  if (project.scheme)
    text += std::string(kSchemeKey) + " = " +
            std::to_string(static_cast<int>(*project.scheme)) + "\n";
  for (int i = 0; i < kInputCount; ++i)
    text += std::string(kInputs[i].name) + " = " +
            FormatFixed4(project.inputs[static_cast<std::size_t>(i)], '.') + "\n";
  return text;
}

Status LoadProject(const std::string& path, Project& project) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::Failed(path + ": не удаётся открыть: " + SystemError(errno));
  std::string text;
  char buffer[1 << 14];
  Status status;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = Status::Failed(path + ": ошибка чтения: " + SystemError(errno));
      break;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxFileSize) {
      status = Status::Failed(path + ": файл больше " + std::to_string(kMaxFileSize >> 20) +
                              " МБ: это не файл проекта");
      break;
    }
  }
  ::close(fd);
  if (!status.ok()) return status;
  return ParseProject(text, path, project);
}

Status SaveProject(const std::string& path, const Project& project) {
  return WriteFileAtomically(path, FormatProject(project));
}

namespace {

// Where the new file goes: through a symbolic link to the file it names, so the link stays.
// Only a regular file is ever replaced: renaming over a device or a directory would destroy it.
std::optional<std::string> Destination(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return std::nullopt;
  }
  char resolved[PATH_MAX];
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return ::realpath(path.c_str(), resolved) ? std::optional<std::string>(resolved) : std::nullopt;
  return path;
}

// The mode a new file gets (0666 less the umask), or the old file's mode.
mode_t ModeFor(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

}  // namespace

Status WriteFileAtomically(const std::string& path, std::string_view data) {
  const std::optional<std::string> destination = Destination(path);
  if (!destination)
    return Status::Failed(path + ": не удаётся записать: " +
                          (errno == EINVAL ? std::string("это не обычный файл") : SystemError(errno)));
  const std::string& target = *destination;
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = dir + "." + base + ".XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Status::Failed(path + ": не удаётся записать: " + SystemError(errno));
  temporary = name.data();
  int error = 0;
  if (!WriteAll(fd, data) || ::fchmod(fd, ModeFor(target)) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Status::Failed(path + ": не удаётся записать: " + SystemError(error));
  }
  return {};
}

}  // namespace airwash::project
