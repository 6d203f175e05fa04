/*
 * Turns a project into lines of "key = value" text and back, and moves that text from and to disk.
 * Loading reads a regular file up to a size limit and hands the text to ParseProject, which maps
 * each key to a numbered slot and the slot to a field. Saving formats the project, refuses a text
 * too large to be loaded again, and passes the rest to the atomic writer. Parsing, loading and
 * checked formatting fill the caller's output only on success, so a failure leaves the previous
 * value in place.
 */
#include "project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "atomic_write.h"
#include "fixed4.h"
#include "user_file.h"

namespace airwash::project {
namespace {

constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kEngineerKey = "engineer";
constexpr std::string_view kOrganisationKey = "organisation";
constexpr std::string_view kSchemeKey = "scheme";
constexpr std::string_view kFormatPrefix = "# airwash project, format ";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  // Dropping '\r' lets files with CRLF line ends read like those with LF alone.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A text of the file as a refusal quotes it: whole when short, else its first kQuotedCharacters
// characters and "…", so that a line of a megabyte makes a message of one short line.
constexpr std::size_t kQuotedCharacters = 60;
std::string Quoted(std::string_view s) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < s.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(s[end]) & 0xC0) != 0x80;
    // The break comes at the start of the 61st character, so the cut never splits a UTF-8
    // sequence, and a text of exactly 60 characters is quoted whole without "…".
    if (starts_character && characters++ == kQuotedCharacters) break;
  }
  return "«" + std::string(s.substr(0, end)) + (end < s.size() ? "…" : "") + "»";
}

// The keys in the order the file lists them; a line number per key tells where it stood. The
// inputs' slots: the twelve common ones, then the warm period's, then the cold period's.
constexpr std::string_view kTextKeys[] = {kTitleKey, kEngineerKey, kOrganisationKey};
constexpr int kSchemeSlot = 3;
constexpr int kFirstInputSlot = 4;
constexpr int kKeyCount = kFirstInputSlot + kInputCount * (1 + static_cast<int>(kPeriods.size()));
// Gives the key's slot, or -1 for an unknown key. The slot indexes `seen_at` and also tells
// ParseProject which field to fill, so the numbering here and the arithmetic there must change
// together.
int KeySlot(std::string_view key) {
  for (int i = 0; i < kSchemeSlot; ++i)
    if (key == kTextKeys[i]) return i;
  if (key == kSchemeKey) return kSchemeSlot;
  int first = kFirstInputSlot;
  for (std::size_t p = 0; p < kPeriods.size(); ++p) {
    const std::string_view prefix = PeriodPrefix(kPeriods[p]);
    if (key.substr(0, prefix.size()) == prefix) {
      key.remove_prefix(prefix.size());
      // Each period has its own block of kInputCount slots after the common one. With twelve
      // inputs, input 2 of the first period gets 4 + 12 + 2 = 18.
      first += kInputCount * static_cast<int>(p + 1);
      break;
    }
  }
  const int input = InputIndex(key);
  return input < 0 ? -1 : first + input;
}

std::string* TextOf(Project& p, int slot) {
  // The order must match kTextKeys, and `slot` must be below kSchemeSlot; nothing here checks it.
  std::string* texts[] = {&p.title, &p.engineer, &p.organisation};
  return texts[slot];
}

// Replaces line breaks and other control characters, which a one-line value cannot hold.
std::string OneLine(std::string_view text) {
  std::string line(text);
  // A line break left in a title would start a new line that the parser reads as a key. Bytes from
  // 0x80 up are left alone, so UTF-8 text survives.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return std::string(Trim(line));
}

std::string SystemError(int error) { return std::strerror(error); }

Status Empty(std::string_view file_name) {
  return Status::Failed(std::string(file_name) + ": Файл проекта пуст");
}

}  // namespace

// The limit is inclusive: a file of exactly kMaxFileSize bytes is accepted.
Status CheckProjectSize(std::size_t size, std::string_view file_name) {
  if (size == 0) return Empty(file_name);
  if (size > kMaxFileSize)
    return Status::Failed(std::string(file_name) + ": файл больше " +
                          std::to_string(kMaxFileSize >> 20) + " МБ: это не файл проекта");
  return {};
}

Status ParseProject(std::string_view text, std::string_view file_name, Project& project) {
  if (Status size = CheckProjectSize(text.size(), file_name); !size.ok()) return size;
  // Trim does not remove a byte order mark, so left in place it would keep the first line from
  // being recognised as a format line or a comment.
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Empty(file_name);
  // Everything is read into a local project, which replaces the caller's only after the last line
  // has been accepted.
  Project read;
  int seen_at[kKeyCount] = {};  // the line of each key, 0 while not seen
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack its '\n'; then the whole remainder is consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    auto refuse = [&](const std::string& what) {
      return Status::Failed(std::string(file_name) + ":" + std::to_string(number) + ": " + what);
    };
    // The format line itself begins with '#', so it must be tested before comments are skipped. A
    // file without one is accepted, and the number does not limit which keys may follow.
    if (line.substr(0, kFormatPrefix.size()) == kFormatPrefix) {
      const std::string_view format = Trim(line.substr(kFormatPrefix.size()));
      if (format != "1" && format != "2" && format != "3")
        return refuse("формат проекта " + Quoted(format) + " этой версией не читается");
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' separates, so "title = a = b" gives the title "a = b".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      return refuse("строка " + Quoted(line) + " не вида «ключ = значение»");
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    const int slot = KeySlot(key);
    if (slot < 0) return refuse("неизвестный ключ " + Quoted(key));
    // Lines are numbered from 1, which leaves 0 free to mean that the key has not been seen.
    if (seen_at[slot] != 0)
      return refuse("ключ " + Quoted(key) + " повторён (он уже был в строке " +
                    std::to_string(seen_at[slot]) + ")");
    seen_at[slot] = number;
    if (slot < kSchemeSlot) {
      *TextOf(read, slot) = std::string(value);
    } else if (slot == kSchemeSlot) {
      read.scheme = SchemeFromNumber(value);
      if (!read.scheme) return refuse("схема " + Quoted(value) + " не одна из 1, 2, 3, 4");
    } else {
      const std::optional<Fixed4> input = ReadFixed4(value, '.');
      if (!input)
        return refuse("значение " + std::string(key) + " " + Quoted(value) +
                      " не число (дробная часть отделяется точкой)");
      // Undoes KeySlot's numbering: with twelve inputs, slot 18 gives place 14, index 14 % 12 = 2
      // and period 14 / 12 - 1 = 0.
      const int place = slot - kFirstInputSlot;
      const auto index = static_cast<std::size_t>(place % kInputCount);
      if (place < kInputCount)
        read.inputs[index] = *input;
      else
        read.OverridesOf(kPeriods[static_cast<std::size_t>(place / kInputCount - 1)])[index] =
            *input;
    }
  }
  // This waits for the last line because keys may come in any order.
  read.DropPlainOverrides();
  project = std::move(read);
  return {};
}

std::string FormatProject(const Project& project) {
  const std::string title = OneLine(project.title), engineer = OneLine(project.engineer),
                    organisation = OneLine(project.organisation);
  // The work is done on a copy of the design, so the caller's project keeps its overrides as they
  // are.
  Design design = project;
  design.DropPlainOverrides();
  const bool format2 = !engineer.empty() || !organisation.empty();
  // The format is chosen after the overrides are dropped, so that it describes what is really
  // written. Periods take precedence: a project with both periods and an engineer gets
  // kFormat3Line.
  const std::string_view format_line = design.HasPeriods() ? kFormat3Line
                                       : format2           ? kFormat2Line
                                                           : kFormatLine;
  std::string text = std::string(format_line) + "\n";
  const auto add = [&text](std::string_view key, const std::string& value) {
    // An empty text gets no line at all.
    if (!value.empty()) text += std::string(key) + " = " + value + "\n";
  };
  add(kTitleKey, title);
  add(kEngineerKey, engineer);
  add(kOrganisationKey, organisation);
  if (project.scheme)
    text +=
        std::string(kSchemeKey) + " = " + std::to_string(static_cast<int>(*project.scheme)) + "\n";
  // Common inputs are written without exception, while a period's input gets a line only where it
  // has its own value. The separator is '.', as ParseProject expects, whatever a front end
  // displays.
  for (int i = 0; i < kInputCount; ++i)
    text += std::string(kInputs[i].name) + " = " +
            FormatFixed4(design.inputs[static_cast<std::size_t>(i)], '.') + "\n";
  for (Period period : kPeriods)
    for (int i = 0; i < kInputCount; ++i)
      if (const std::optional<Fixed4>& own =
              design.OverridesOf(period)[static_cast<std::size_t>(i)])
        text += std::string(PeriodPrefix(period)) + kInputs[i].name + " = " +
                FormatFixed4(*own, '.') + "\n";
  return text;
}

Status LoadProject(const std::string& path, Project& project) {
  // Opened without waiting, then looked at: a pipe with no writer or a terminal would hold the
  // reader for ever, a device such as /dev/null would read as an empty project.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Status::Failed(path + ": не удаётся открыть: " + SystemError(errno));
  struct stat st;
  // The open descriptor is examined, not the path, so the file checked is the file read even if
  // the name is replaced meanwhile.
  const bool looked = ::fstat(fd, &st) == 0;
  if (!looked || !S_ISREG(st.st_mode)) {
    // The reason is taken before close, which may overwrite errno.
    const std::string why = looked ? std::string(files::kNotARegularFile) : SystemError(errno);
    ::close(fd);
    return Status::Failed(path + ": не удаётся открыть: " + why);
  }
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
    // Testing after each piece stops an oversized file early: the text never exceeds the limit by
    // more than one buffer of 16384 bytes.
    if (text.size() > kMaxFileSize) {
      status = CheckProjectSize(text.size(), path);
      break;
    }
  }
  ::close(fd);
  if (!status.ok()) return status;
  // An empty file reaches this point with a fine status and is refused by ParseProject, with the
  // path in the message.
  return ParseProject(text, path, project);
}

// Applies to the formatted text the same limit that loading applies, so a project that could not
// be opened again is refused while the user can still shorten it.
Status FormatProjectChecked(const Project& project, std::string_view file_name, std::string& text) {
  std::string formatted = FormatProject(project);
  if (formatted.size() > kMaxFileSize)
    return Status::Failed(std::string(file_name) +
                          ": не удаётся записать: проект вышел бы больше " +
                          std::to_string(kMaxFileSize >> 20) +
                          " МБ, и открыть его снова было бы нельзя; сократите свойства проекта "
                          "(название, инженера, организацию)");
  text = std::move(formatted);
  return {};
}

Status SaveProject(const std::string& path, const Project& project) {
  std::string text;
  // The check precedes any writing, so a refused project leaves the file at `path` untouched.
  if (Status checked = FormatProjectChecked(project, path, text); !checked.ok()) return checked;
  return files::SaveUserFile(path, text);
}

}  // namespace airwash::project
