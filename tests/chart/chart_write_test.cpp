// airwash-calc --chart when the file cannot be written to the end: exit 1 with the cause, no
// partial file, an existing file kept as it was. And the chart companion started with a display
// platform it cannot reach.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace airwash::chart_testing {
namespace {

using namespace testing_support;

const std::vector<std::string> kSummer = {"--scheme", "1",      "G_full=10000", "Q_full=45000",
                                          "W_sum=5",  "t_V=22", "phi_V=55",     "P_bar=99000",
                                          "t_N=28",   "I_N=55", "phi_O=90",     "dt_work=4"};

ToolRun Chart(const QString& path, const ToolOptions& options = {}) {
  std::vector<std::string> arguments = kSummer;
  arguments.insert(arguments.end(), {"--chart", path.toStdString()});
  return RunCalc(arguments, options);
}

QByteArray Slurp(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Failure { kFileSizeLimit, kFileSizeSignal };

struct WriteFailure {
  const char* name;
  Failure failure;
  bool old_file;  // a file of that name exists before
  const char* cause;
};

const WriteFailure kFailures[] = {
    {"the file-size limit", Failure::kFileSizeLimit, false, "File too large"},
    {"the file-size limit, over an old file", Failure::kFileSizeLimit, true, "File too large"},
    // As under `ulimit -f`, whose SIGXFSZ would end the tool without a word.
    {"the file-size limit, SIGXFSZ at its default action", Failure::kFileSizeSignal, false,
     "File too large"},
};

TEST(ChartWrite, AFailedWriteLeavesNoPartialFileAndSaysWhy) {
  for (const WriteFailure& f : kFailures) {
    for (const char* format : {"svg", "png", "pdf"}) {
      SCOPED_TRACE(std::string(f.name) + ", " + format);
      QTemporaryDir dir;
      const QString name = QStringLiteral("chart.") + QString::fromLatin1(format);
      const QString path = dir.filePath(name);
      const QByteArray old = "the chart of yesterday";
      ToolOptions options;
      if (f.failure == Failure::kFileSizeLimit) {
        options = WithFileSizeLimit(20 * 1024);  // less than any diagram
      } else {
        options.file_size = 20 * 1024;
      }
      if (f.old_file) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
      }
      const ToolRun run = Chart(path, options);
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.err, "airwash-calc: cannot write the chart to '" + path.toStdString() +
                             "': " + f.cause + "\n");
      const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
      if (f.old_file) {
        EXPECT_EQ(left, QStringList{name});
        EXPECT_EQ(Slurp(path), old) << "the old file is kept as it was";
      } else {
        EXPECT_EQ(left, QStringList{}) << "no partial file";
      }
    }
  }
}

// A pipe nobody reads, a device behind a link: refused at once as the chart or the
// report, in the report's words, before anything is calculated or printed; the pipe stays a pipe.
TEST(ChartWrite, APipeOrADeviceIsRefusedAtOnce) {
  QTemporaryDir dir;
  const std::string at = dir.path().toStdString() + "/";
  for (const char* option : {"--chart", "--report"}) {
    for (const char* format : {"svg", "png", "pdf"}) {
      if (std::string(option) == "--report" && std::string(format) != "pdf") continue;
      const std::string pipe = at + "pipe." + format, device = at + "device." + format;
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
      ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), QString::fromStdString(device)));
      for (const std::string& path : {pipe, device}) {
        SCOPED_TRACE(std::string(option) + " " + path);
        std::vector<std::string> arguments = kSummer;
        arguments.insert(arguments.end(), {option, path});
        ToolOptions options;
        options.watchdog_seconds = 20;  // a hang shows as the watchdog's signal
        const ToolRun run = RunCalc(arguments, options);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err,
                  "airwash-calc: " + path + ": не удаётся записать: это не обычный файл\n");
        EXPECT_EQ(run.out, "");
      }
      struct stat st {};
      ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
      QFile::remove(QString::fromStdString(pipe));
      QFile::remove(QString::fromStdString(device));
    }
  }
}

// A file replaced whole keeps the link that named it and writes the file behind it.
TEST(ChartWrite, ReplacesTheFileBehindALink) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("target.svg")),
                link = dir.filePath(QStringLiteral("link.svg"));
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  ASSERT_TRUE(QFile::link(target, link));
  const ToolRun run = Chart(link);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(Slurp(target).startsWith("<?xml"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

// As an ordinary user (see child_process.h) in a directory anybody may write, a file that user
// may not write is refused, as a shell redirection would be, although a rename could replace it.
TEST(ChartWrite, AWriteProtectedFileIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
  const QString path = dir.filePath(QStringLiteral("c.svg"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ToolOptions options;
  options.unprivileged = true;
  const ToolRun run = Chart(path, options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "airwash-calc: cannot write the chart to '" + path.toStdString() +
                         "': Permission denied\n");
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
            QStringList{QStringLiteral("c.svg")});
}

// A link to a file not yet made: the file is made where the link points, the link stays.
TEST(ChartWrite, ADanglingLinkGetsItsFileMade) {
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("dang.svg"));
  ASSERT_TRUE(QFile::link(QStringLiteral("newtarget.svg"), link));
  const ToolRun run = Chart(link);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(Slurp(dir.filePath(QStringLiteral("newtarget.svg"))).startsWith("<?xml"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
}

// Names go to the system as the bytes given, UTF-8 or not: --chart, --report and --input work for
// any name the file system takes, and the name a decoding would make up is left alone.
TEST(ChartWrite, NamesThatAreNotUtf8ReachTheFileSystemAsGiven) {
  namespace fs = std::filesystem;
  QTemporaryDir dir;
  const std::string at = dir.path().toStdString() + "/";
  const std::string project = at + "h\xE9.airwash";
  {
    std::ofstream file(project);
    file << "scheme = 1\nG_full = 10000\nQ_full = 45000\nW_sum = 5\nt_V = 22\nphi_V = 55\n"
            "P_bar = 99000\nt_N = 28\nI_N = 55\nphi_O = 90\ndt_work = 4\n";
  }
  const std::string decoded = at + "caf\xEF\xBF\xBD.svg";  // U+FFFD, what a decoding makes
  std::ofstream(decoded) << "old";
  const ToolRun run =
      RunCalc({"--input", project, "--chart", at + "caf\xE9.svg", "--report", at + "caf\xE9.pdf"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(at))
    names.push_back(e.path().filename().native());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"caf\xE9.pdf", "caf\xE9.svg", "caf\xEF\xBF\xBD.svg",
                                             "h\xE9.airwash"}));
  std::ifstream chart(at + "caf\xE9.svg");
  std::string head(5, '\0');
  chart.read(head.data(), 5);
  EXPECT_EQ(head, "<?xml");
  std::ifstream old(decoded);
  std::string kept;
  old >> kept;
  EXPECT_EQ(kept, "old");
}

// The chart companion paints only into files: a display platform in the environment that it
// cannot reach changes nothing.
TEST(ChartWrite, AnUnreachableDisplayPlatformDoesNotMatter) {
  QTemporaryDir dir;
  for (const char* platform : {"xcb", "wayland", "no-such-platform"}) {
    SCOPED_TRACE(platform);
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    QFile::remove(path);
    const ToolRun run = Chart(path, WithEnvironment({{"QT_QPA_PLATFORM", platform}}));
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Slurp(path).startsWith("\x89PNG"));
  }
}

}  // namespace
}  // namespace airwash::chart_testing
