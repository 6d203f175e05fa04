// The one atomic writer and its check of the target; the callers' own tests (project files,
// reports, diagrams) check their messages and failures.
#include "atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "scratch_directory.h"

namespace airwash::files {
namespace {

namespace fs = std::filesystem;

using AtomicWrite = testing_support::ScratchDirectory;
using testing_support::ChildOptions;
using testing_support::InChild;

TEST_F(AtomicWrite, ReplacesAFileKeepingItsPermissions) {
  const fs::path path = dir_ / "f.txt";
  { std::ofstream(path) << "old"; }
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(), 1);
}

// Targets that are not regular files, named directly and behind a link in the directory, are
// refused at once: a pipe nobody reads holds no writer, a device stays a device, and nothing is
// left beside them. A regular file and a new name pass the check.
TEST_F(AtomicWrite, OnlyARegularFileOrANewNameIsATarget) {
  const fs::path elsewhere = dir_.string() + "-targets";
  fs::remove_all(elsewhere);
  fs::create_directory(elsewhere);
  ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0644), 0);
  std::ofstream(elsewhere / "file") << "old";
  struct Case {
    const char* name;
    fs::path target;
    const char* cause;  // "" when written
  };
  const Case cases[] = {
      {"a pipe nobody reads", elsewhere / "pipe", "это не обычный файл"},
      {"a device", "/dev/null", "это не обычный файл"},
      {"a full device", "/dev/full", "это не обычный файл"},
      {"a directory", elsewhere, "это не обычный файл"},
      {"a regular file", elsewhere / "file", ""},
      {"a new name", elsewhere / "new", ""},
  };
  for (const Case& c : cases) {
    for (const bool through_link : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (through_link ? ", through a link" : ""));
      const fs::path link = dir_ / "link";
      fs::remove(link);
      if (through_link) fs::create_symlink(c.target, link);
      const fs::path path = through_link ? link : c.target;
      EXPECT_EQ(CheckTarget(path).message(), c.cause);
      EXPECT_EQ(WriteFileAtomically(path, "bytes").message(), c.cause);
      if (!*c.cause) {
        EXPECT_EQ(Read(c.target), "bytes");
      }
      EXPECT_EQ(Entries(), through_link ? 1 : 0) << "nothing written beside the link";
      fs::remove(elsewhere / "new");
    }
  }
  EXPECT_TRUE(fs::is_fifo(elsewhere / "pipe"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  fs::remove_all(elsewhere);
}

TEST_F(AtomicWrite, AFailureBeforeTheRenameLeavesNothing) {
  EXPECT_EQ(WriteFileAtomically(dir_ / "no/such/f.txt", "x").message(),
            "No such file or directory");
  EXPECT_EQ(Entries(), 0);
}

// Under a file-size limit (ulimit -f) the write fails and says so; the process goes on, which
// the default action of SIGXFSZ would end.
TEST_F(AtomicWrite, AWritePastTheFileSizeLimitFailsWithoutEndingTheProcess) {
  for (const bool old_file : {false, true}) {
    SCOPED_TRACE(old_file ? "over an old file" : "a new file");
    const fs::path path = dir_ / "big.svg";
    fs::remove(path);
    if (old_file) std::ofstream(path) << "old";
    const auto run =
        InChild([&] { return WriteFileAtomically(path, std::string(64 * 1024, 'x')).message(); },
                ChildOptions{.file_size = 4096});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.said, "File too large");
    EXPECT_EQ(Entries(), old_file ? 1 : 0) << "no temporary left";
    if (old_file) {
      EXPECT_EQ(Read(path), "old");
    }
  }
}

// As an ordinary user in a directory anybody may write: a file its user may not write is
// refused, although a rename could replace it; one the user may write is replaced.
TEST_F(AtomicWrite, AWriteProtectedFileIsRefusedAsWritingIntoItWouldBe) {
  fs::permissions(dir_, fs::perms::all);
  struct Case {
    const char* name;
    fs::perms mode;
    bool through_link;
    const char* cause;  // "" when written
  };
  const Case cases[] = {
      {"read-only (444)", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       false, "Permission denied"},
      {"read-only, through a link", fs::perms::owner_read, true, "Permission denied"},
      {"another user's (644)",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
           fs::perms::others_read,
       false, "Permission denied"},
      {"writable by all (666)",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    fs::permissions(dir_, fs::perms::all);
    const fs::path file = dir_ / "p.airwash", link = dir_ / "l.airwash";
    std::ofstream(file) << "old";
    fs::permissions(file, c.mode);
    if (c.through_link) fs::create_symlink("p.airwash", link);
    const int entries = Entries();
    const auto run =
        InChild([&] { return WriteFileAtomically(c.through_link ? link : file, "new").message(); },
                ChildOptions{.unprivileged = true});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.said, c.cause);
    EXPECT_EQ(Read(file), *c.cause ? "old" : "new");
    EXPECT_EQ(Entries(), entries);
    if (c.through_link) {
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
}

// A link whose file does not exist yet: the file is made where the link points, the link stays.
TEST_F(AtomicWrite, ADanglingLinkGetsItsFileMade) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name → what it points to
    std::string made;                                        // the file written, or ""
    const char* cause;
  };
  const std::string absolute = (dir_ / "abs.svg").string();
  // clang-format off
  const Case cases[] = {
      {"relative", {{"dang.svg", "newtarget.svg"}}, "newtarget.svg", ""},
      {"absolute", {{"dang.svg", absolute}}, "abs.svg", ""},
      {"a chain of two", {{"dang.svg", "second.svg"}, {"second.svg", "end.svg"}}, "end.svg", ""},
      {"into a directory beside", {{"dang.svg", "sub/file.svg"}}, "sub/file.svg", ""},
      {"into a missing directory", {{"dang.svg", "missing/file.svg"}}, "",
       "No such file or directory"},
      {"a loop", {{"dang.svg", "second.svg"}, {"second.svg", "dang.svg"}}, "",
       "Too many levels of symbolic links"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    for (const auto& [name, points_to] : c.links) fs::create_symlink(points_to, dir_ / name);
    const int entries = Entries();
    EXPECT_EQ(WriteFileAtomically(dir_ / "dang.svg", "new").message(), c.cause);
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir_ / link.first));
    if (!c.made.empty()) {
      EXPECT_EQ(Read(dir_ / c.made), "new");
    }
    EXPECT_EQ(Entries(),
              entries + (c.made.empty() || c.made.find('/') != std::string::npos ? 0 : 1));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sub"), fs::directory_iterator()),
              c.made.starts_with("sub/") ? 1 : 0);
  }
}

// A save killed before its rename left its temporary behind: the next save of that file removes
// those of its own pattern last written over a minute ago, and nothing else.
TEST_F(AtomicWrite, OrphanedTemporariesOfTheFileAreRemoved) {
  struct Entry {
    const char* name;
    bool old;
    bool stays;
  };
  const Entry entries[] = {
      {".f.txt.AbC123", true, false}, {".f.txt.q9Z0aa", true, false},
      {".f.txt.Xy9876", false, true},  // perhaps another save, going on now
      {".f.txt.AbC1234", true, true}, {".f.txt.AbC12", true, true},
      {".f.txt.AbC-12", true, true},  {".g.txt.AbC123", true, true},
      {"f.txt.AbC123", true, true},
  };
  const auto two_minutes_ago = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const Entry& e : entries) {
    std::ofstream(dir_ / e.name) << "left";
    if (e.old) fs::last_write_time(dir_ / e.name, two_minutes_ago);
  }
  fs::create_directory(dir_ / ".f.txt.Dir123");
  fs::last_write_time(dir_ / ".f.txt.Dir123", two_minutes_ago);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "f.txt", "new").ok());
  EXPECT_EQ(Read(dir_ / "f.txt"), "new");
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir_ / e.name), e.stays) << e.name;
  EXPECT_TRUE(fs::is_directory(dir_ / ".f.txt.Dir123"));
}

// The temporary beside a file of the longest name the file system takes (255 bytes) is no
// longer: every such name is writable, in Latin or Cyrillic letters.
TEST_F(AtomicWrite, EveryNameTheFileSystemTakesIsWritable) {
  std::string cyrillic;
  for (int i = 0; i < 127; ++i) cyrillic += "я";  // 254 bytes
  const struct {
    std::string name;
    const char* cause;
    // clang-format off
  } cases[] = {
      {std::string(251, 'n') + ".svg", ""},
      {cyrillic + "x", ""},
      {cyrillic, ""},
      {std::string(252, 'n') + ".svg", "File name too long"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    EXPECT_EQ(WriteFileAtomically(dir_ / c.name, "new").message(), c.cause);
    EXPECT_EQ(Entries(), *c.cause ? 0 : 1);
    if (!*c.cause) {
      EXPECT_EQ(Read(dir_ / c.name), "new");
    }
  }
}

}  // namespace
}  // namespace airwash::files
