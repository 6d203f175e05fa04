// The one atomic writer under both policies for a target that is not a regular file; the
// callers' own tests (project files, reports, diagrams) check their messages and failures.
#include "atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_directory.h"

namespace airwash::files {
namespace {

namespace fs = std::filesystem;

using AtomicWrite = testing_support::ScratchDirectory;

TEST_F(AtomicWrite, ReplacesAFileKeepingItsPermissions) {
  const fs::path path = dir_ / "f.txt";
  { std::ofstream(path) << "old"; }
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  for (const NonRegularTarget policy :
       {NonRegularTarget::kRefuse, NonRegularTarget::kWriteInPlace}) {
    ASSERT_TRUE(WriteFileAtomically(path, "new", policy).ok());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), 1);
  }
}

// Targets that are not regular files, behind a link in the directory so that what is left
// beside them can be counted.
TEST_F(AtomicWrite, NonRegularTargetsAreRefusedOrWrittenInPlace) {
  struct Case {
    const char* name;
    const char* target;
    NonRegularTarget policy;
    const char* cause;  // "" when written
  };
  const Case cases[] = {
      {"a device, refused", "/dev/null", NonRegularTarget::kRefuse, "это не обычный файл"},
      {"a device, in place", "/dev/null", NonRegularTarget::kWriteInPlace, ""},
      {"a full device, in place", "/dev/full", NonRegularTarget::kWriteInPlace,
       "No space left on device"},
      {"a directory, refused", "/tmp", NonRegularTarget::kRefuse, "это не обычный файл"},
      {"a directory, in place", "/tmp", NonRegularTarget::kWriteInPlace, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path link = dir_ / "link";
    fs::remove(link);
    fs::create_symlink(c.target, link);
    EXPECT_EQ(WriteFileAtomically(link, "bytes", c.policy).message(), c.cause);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Entries(), 1) << "nothing written beside the link";
  }
  struct stat device {};
  ASSERT_EQ(::stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(AtomicWrite, AFailureBeforeTheRenameLeavesNothing) {
  EXPECT_EQ(WriteFileAtomically(dir_ / "no/such/f.txt", "x", NonRegularTarget::kRefuse).message(),
            "No such file or directory");
  EXPECT_EQ(Entries(), 0);
}

}  // namespace
}  // namespace airwash::files
