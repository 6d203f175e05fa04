// The project file: what it reads, what it refuses and where, and how it is written.
#include "project_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "scratch_directory.h"

namespace airwash::project {
namespace {

namespace fs = std::filesystem;

Fixed4 Value(std::int64_t count) { return Fixed4::FromCount(count); }

// Page 4, run A of the worked examples, as an engineer would keep it.
Project RunA() {
  Project p;
  p.title = "Зал заседаний";
  p.scheme = Scheme::kFirstRecirculationWinter;
  p.inputs = {Value(100000000), Value(360000000), Value(450000000),  Value(50000),
              Value(200000),    Value(500000),    Value(1013250000), Value(-200000),
              Value(-185000),   Value(950000),    Value(0),          Value(30000000)};
  return p;
}

constexpr const char* kRunAFile =
    "# airwash project, format 1\n"
    "title = Зал заседаний\n"
    "scheme = 4\n"
    "G_full = 10000\n"
    "Q_sens = 36000\n"
    "Q_full = 45000\n"
    "W_sum = 5\n"
    "t_V = 20\n"
    "phi_V = 50\n"
    "P_bar = 101325\n"
    "t_N = -20\n"
    "I_N = -18.5\n"
    "phi_O = 95\n"
    "dt_work = 0\n"
    "G_out = 3000\n";

TEST(ProjectFile, WritesEveryInputWithPointsAndReadsItBack) {
  EXPECT_EQ(FormatProject(RunA()), kRunAFile);
  Project read;
  ASSERT_TRUE(ParseProject(kRunAFile, "a.airwash", read).ok());
  EXPECT_EQ(read, RunA());
}

TEST(ProjectFile, ReadsWhatAPersonWrites) {
  Project read;
  const Status status = ParseProject(
      "\xEF\xBB\xBF# a comment\r\n"
      "\n"
      "   G_full=10000  \r\n"
      "\tt_N =  -20.5\n"
      "# scheme = 9 is only a comment\n"
      "title =   спаced   words  \n"
      "I_N = 1e3",
      "x.airwash", read);
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_EQ(read.inputs[0], Value(100000000));
  EXPECT_EQ(read.inputs[7], Value(-205000));
  EXPECT_EQ(read.inputs[8], Value(10000000));
  EXPECT_EQ(read.inputs[1], Fixed4{});  // a missing input is 0
  EXPECT_EQ(read.title, "спаced   words");
  EXPECT_FALSE(read.scheme.has_value());
}

struct Refusal {
  const char* name;
  const char* text;
  const char* message;
  // A case prints as its name, so that the listed test names are the same in every build.
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, NameTheFileAndLineAndChangeNothing) {
  Project project = RunA();
  const Status status = ParseProject(GetParam().text, "dir/p.airwash", project);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.message(), GetParam().message);
  EXPECT_EQ(project, RunA());
}

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, Refusals,
    testing::Values(
        Refusal{"UnknownKey", "G_full = 1\nG_ful = 2\n",
                "dir/p.airwash:2: неизвестный ключ «G_ful»"},
        Refusal{"KeysAreCaseSensitive", "g_full = 1\n",
                "dir/p.airwash:1: неизвестный ключ «g_full»"},
        Refusal{"EmptyKey", "= 1\n", "dir/p.airwash:1: неизвестный ключ «»"},
        Refusal{"RepeatedKey", "t_V = 1\n\n# x\nt_V = 1\n",
                "dir/p.airwash:4: ключ «t_V» повторён (он уже был в строке 1)"},
        Refusal{"RepeatedTitle", "title = a\ntitle = a\n",
                "dir/p.airwash:2: ключ «title» повторён (он уже был в строке 1)"},
        Refusal{"NoEquals", "# x\nG_full 10000\n",
                "dir/p.airwash:2: строка «G_full 10000» не вида «ключ = значение»"},
        Refusal{"CommaDecimal", "t_N = -20,5\n",
                "dir/p.airwash:1: значение t_N «-20,5» не число (дробная часть отделяется точкой)"},
        Refusal{"EmptyNumber", "t_N =\n",
                "dir/p.airwash:1: значение t_N «» не число (дробная часть отделяется точкой)"},
        Refusal{"SchemeOutOfRange", "scheme = 5\n",
                "dir/p.airwash:1: схема «5» не одна из 1, 2, 3, 4"},
        Refusal{"SchemeNotANumber", "scheme = 1.0\n",
                "dir/p.airwash:1: схема «1.0» не одна из 1, 2, 3, 4"},
        Refusal{"LaterFormat", "# airwash project, format 4\nG_full = 1\n",
                "dir/p.airwash:1: формат проекта «4» этой версией не читается"},
        // A file of nothing is no design of zeros; nor is one of blank lines alone.
        Refusal{"Empty", "", "dir/p.airwash: Файл проекта пуст"},
        Refusal{"BlankLinesOnly", "\xEF\xBB\xBF \r\n\t\n\n", "dir/p.airwash: Файл проекта пуст"},
        Refusal{"UnknownPrefix", "G_full = 1\nsummer.t_N = 2\n",
                "dir/p.airwash:2: неизвестный ключ «summer.t_N»"},
        Refusal{"PrefixNotOfAnInput", "warm.title = a\n",
                "dir/p.airwash:1: неизвестный ключ «warm.title»"},
        Refusal{"PrefixAlone", "cold. = 1\n", "dir/p.airwash:1: неизвестный ключ «cold.»"},
        Refusal{"PrefixTwice", "warm.cold.t_N = 1\n",
                "dir/p.airwash:1: неизвестный ключ «warm.cold.t_N»"},
        Refusal{"PrefixCase", "Warm.t_N = 1\n", "dir/p.airwash:1: неизвестный ключ «Warm.t_N»"},
        Refusal{"RepeatedPeriodKey", "cold.t_N = 1\nt_N = 1\ncold.t_N = 2\n",
                "dir/p.airwash:3: ключ «cold.t_N» повторён (он уже был в строке 1)"},
        Refusal{"PeriodValueNotANumber", "warm.I_N = 54,0\n",
                "dir/p.airwash:1: значение warm.I_N «54,0» не число (дробная часть отделяется "
                "точкой)"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Who made the design is kept in format 2, and only a file that holds it is format 2: the lines
// after the title, the rest as format 1 writes it. Blank values are no values.
TEST(ProjectFile, EngineerAndOrganisationMakeFormat2) {
  struct Case {
    const char* engineer;
    const char* organisation;
    const char* head;  // the file's lines before "scheme = 4"
    const char* engineer_read;
  };
  const Case kCases[] = {
      {"", "", "# airwash project, format 1\ntitle = Зал заседаний\n", ""},
      {" \t", "\n", "# airwash project, format 1\ntitle = Зал заседаний\n", ""},
      {"Иванов И. И.", "",
       "# airwash project, format 2\ntitle = Зал заседаний\nengineer = Иванов И. И.\n",
       "Иванов И. И."},
      {"", "ООО «Вентпроект»",
       "# airwash project, format 2\ntitle = Зал заседаний\norganisation = ООО «Вентпроект»\n", ""},
      {"Иванов\nИ. И.", "ООО «Вентпроект»",
       "# airwash project, format 2\ntitle = Зал заседаний\nengineer = Иванов И. И.\n"
       "organisation = ООО «Вентпроект»\n",
       "Иванов И. И."},
  };
  const std::string rest = std::string(kRunAFile).substr(std::string(kRunAFile).find("scheme"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.head);
    Project p = RunA();
    p.engineer = c.engineer;
    p.organisation = c.organisation;
    const std::string text = FormatProject(p);
    EXPECT_EQ(text, c.head + rest);
    Project read;
    ASSERT_TRUE(ParseProject(text, "e.airwash", read).ok());
    Project expected = RunA();
    expected.engineer = c.engineer_read;
    expected.organisation = std::string(c.organisation) == "\n" ? "" : c.organisation;
    EXPECT_EQ(read, expected);
  }
}

// A design with periods is format 3: the twelve common inputs, then the warm period's values,
// then the cold period's, each in input order; a period's value equal to the common one is not
// written, and one that the file holds is read as no value of its own.
TEST(ProjectFile, PeriodsMakeFormat3) {
  Project hall = RunA();
  hall.engineer = "Иванов И. И.";
  hall.warm[8] = Value(540000);     // warm.I_N
  hall.warm[7] = Value(285000);     // warm.t_N
  hall.warm[4] = Value(200000);     // equal to t_V: not written
  hall.cold[4] = Value(180000);     // cold.t_V
  hall.cold[7] = Value(-260000);    // cold.t_N
  hall.cold[11] = Value(30000000);  // equal to G_out: not written
  const std::string rest = std::string(kRunAFile).substr(std::string(kRunAFile).find("scheme"));
  const std::string kHallFile =
      "# airwash project, format 3\n"
      "title = Зал заседаний\n"
      "engineer = Иванов И. И.\n" +
      rest +
      "warm.t_N = 28.5\n"
      "warm.I_N = 54\n"
      "cold.t_V = 18\n"
      "cold.t_N = -26\n";
  EXPECT_EQ(FormatProject(hall), kHallFile);
  Project read;
  ASSERT_TRUE(ParseProject(kHallFile, "hall.airwash", read).ok());
  hall.DropPlainOverrides();
  EXPECT_EQ(read, hall);
  EXPECT_EQ(FormatProject(read), kHallFile);

  // In any order and with values equal to the common ones, the same design.
  Project shuffled;
  ASSERT_TRUE(ParseProject("cold.t_N = -26\nwarm.t_V = 20\ncold.G_out = 3000\n" + rest +
                               "title = Зал заседаний\nwarm.I_N = 54\nwarm.t_N = 28.5\n"
                               "cold.t_V = 18\nengineer = Иванов И. И.\n",
                           "s.airwash", shuffled)
                  .ok());
  EXPECT_EQ(shuffled, hall);

  // Only values equal to the common ones: no periods, the file of format 1.
  Project same = RunA();
  same.warm[0] = same.inputs[0];
  same.cold[9] = same.inputs[9];
  EXPECT_EQ(FormatProject(same), kRunAFile);
}

// A refusal quotes at most 60 characters of what it refuses, so that a line of a megabyte makes a
// message of one line (and the window's error box shows it at once).
TEST(ProjectFile, RefusalsQuoteAShortBeginningOfALongLine) {
  std::string sixty_letters;
  for (int i = 0; i < 60; ++i) sixty_letters += "ж";
  // Lines as long as a file within the size limit holds (a longer text is refused for its size).
  constexpr std::size_t kLong = kMaxFileSize - 64;
  std::string cyrillic_key;
  while (cyrillic_key.size() < kLong) cyrillic_key += "ж";
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"an unknown key of nearly 1 MiB", std::string(kLong, 'k') + " = 1\n",
       "p.airwash:1: неизвестный ключ «" + std::string(60, 'k') + "…»"},
      {"a Cyrillic key of nearly 1 MiB", cyrillic_key + " = 1\n",
       "p.airwash:1: неизвестный ключ «" + sixty_letters + "…»"},
      {"200 KB without '='", std::string(200 * 1024, 'w') + "\n",
       "p.airwash:1: строка «" + std::string(60, 'w') + "…» не вида «ключ = значение»"},
      {"a number of nearly 1 MiB", "t_N = " + std::string(kLong, '9') + "\n",
       "p.airwash:1: значение t_N «" + std::string(60, '9') +
           "…» не число (дробная часть отделяется точкой)"},
      {"a scheme of nearly 1 MiB", "scheme = " + std::string(kLong, '4') + "\n",
       "p.airwash:1: схема «" + std::string(60, '4') + "…» не одна из 1, 2, 3, 4"},
      {"61 characters", std::string(61, 'k') + " = 1\n",
       "p.airwash:1: неизвестный ключ «" + std::string(60, 'k') + "…»"},
      {"60 characters, whole", std::string(60, 'k') + " = 1\n",
       "p.airwash:1: неизвестный ключ «" + std::string(60, 'k') + "»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Project project = RunA();
    const Status status = ParseProject(c.text, "p.airwash", project);
    EXPECT_EQ(status.message(), c.message);
    EXPECT_LT(status.message().size(), 250u);
    EXPECT_EQ(project, RunA());
  }
}

TEST(ProjectFile, TitleStaysOnOneLine) {
  Project p;
  p.title = "два\nслова\t ";
  Project read;
  ASSERT_TRUE(ParseProject(FormatProject(p), "t.airwash", read).ok());
  EXPECT_EQ(read.title, "два слова");
}

using ProjectFileOnDisk = testing_support::ScratchDirectory;

TEST_F(ProjectFileOnDisk, SavesAndLoads) {
  const std::string path = dir_ / "run-a.airwash";
  ASSERT_TRUE(SaveProject(path, RunA()).ok());
  EXPECT_EQ(Read(path), kRunAFile);
  Project read;
  ASSERT_TRUE(LoadProject(path, read).ok());
  EXPECT_EQ(read, RunA());
  EXPECT_EQ(Entries(), 1);  // no temporary left behind
}

TEST_F(ProjectFileOnDisk, SavesThroughALinkAndKeepsIt) {
  const fs::path real = dir_ / "real.airwash", link = dir_ / "link.airwash";
  { std::ofstream(real) << "old"; }
  fs::create_symlink(real, link);
  ASSERT_TRUE(SaveProject(link, RunA()).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), kRunAFile);
}

TEST_F(ProjectFileOnDisk, RefusesToReplaceWhatIsNotAFile) {
  const fs::path link = dir_ / "full.airwash";
  fs::create_symlink("/dev/full", link);
  const Status status = SaveProject(link, RunA());
  EXPECT_EQ(status.message(), link.string() + ": не удаётся записать: это не обычный файл");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ProjectFileOnDisk, AFailedWriteKeepsTheOldFile) {
  const std::string path = dir_ / "kept.airwash";
  { std::ofstream(path) << kRunAFile; }
  Project big = RunA();
  big.title = std::string(64 * 1024, 'x');
  // A file-size limit cuts the write short in a child process; SIGXFSZ ignored, the write fails.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Status status = SaveProject(path, big);
    _exit(status.ok() ? 0 : status.message().find("File too large") != std::string::npos ? 3 : 4);
  }
  int wstatus = 0;
  ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 3);
  EXPECT_EQ(Read(path), kRunAFile);
  EXPECT_EQ(Entries(), 1);
}

// What the program writes it reads back: a project whose file would pass the reader's limit is
// refused when saving, the old file kept; one just within it is written and read back.
TEST_F(ProjectFileOnDisk, SavesNothingItWouldRefuseToRead) {
  const std::string path = dir_ / "long-title.airwash";
  // A file of 1,048,562 bytes, within the limit, that names no inputs: saving adds them.
  const std::string head = "# airwash project, format 1\ntitle = ";
  const std::string file = head + std::string(1048562 - head.size() - 1, 't') + "\n";
  { std::ofstream(path) << file; }
  Project read;
  ASSERT_TRUE(LoadProject(path, read).ok());
  EXPECT_EQ(SaveProject(path, read).message(),
            path +
                ": не удаётся записать: проект вышел бы больше 1 МБ, и открыть его снова было "
                "бы нельзя; сократите свойства проекта (название, инженера, организацию)");
  EXPECT_EQ(Read(path), file);
  EXPECT_EQ(Entries(), 1);

  Project longest = RunA();
  longest.title.assign(kMaxFileSize - FormatProject(RunA()).size() + RunA().title.size(), 't');
  ASSERT_EQ(FormatProject(longest).size(), kMaxFileSize);
  ASSERT_TRUE(SaveProject(path, longest).ok());
  ASSERT_TRUE(LoadProject(path, read).ok());
  EXPECT_EQ(read, longest);
  longest.title += "t";
  EXPECT_FALSE(SaveProject(path, longest).ok());
}

// Anything but a regular file is refused at once: a pipe nobody writes, a terminal and a device
// would hold the reader for ever or read as an empty project. In a child with an alarm, so that
// a reader that waits ends in a failure rather than a hung test.
TEST_F(ProjectFileOnDisk, RefusesWhatIsNotAFileWithoutWaiting) {
  const std::string fifo = dir_ / "fifo.airwash";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string tty = ::ptsname(terminal);
  for (const std::string& path : {fifo, std::string("/dev/null"), tty, dir_.string()}) {
    SCOPED_TRACE(path);
    const auto run = testing_support::InChild([&] {
      ::alarm(10);
      Project project = RunA();
      const Status status = LoadProject(path, project);
      return project == RunA() ? status.message() : "changed";
    });
    EXPECT_EQ(run.signal, 0) << "SIGALRM: the reader waited";
    EXPECT_EQ(run.said, path + ": не удаётся открыть: это не обычный файл");
  }
  ::close(terminal);
}

TEST_F(ProjectFileOnDisk, LoadFailuresSayWhy) {
  Project project = RunA();
  const std::string missing = dir_ / "missing.airwash";
  EXPECT_EQ(LoadProject(missing, project).message(),
            missing + ": не удаётся открыть: No such file or directory");
  const std::string huge = dir_ / "huge.airwash";
  { std::ofstream(huge) << std::string(kMaxFileSize + 1, '#'); }
  EXPECT_EQ(LoadProject(huge, project).message(), huge + ": файл больше 1 МБ: это не файл проекта");
  // The same words from the text alone, as a reader of bytes already in memory is refused.
  EXPECT_EQ(ParseProject(std::string(kMaxFileSize + 1, '#'), "in.airwash", project).message(),
            "in.airwash: файл больше 1 МБ: это не файл проекта");
  const std::string empty = dir_ / "empty.airwash";
  { std::ofstream{empty}; }
  EXPECT_EQ(LoadProject(empty, project).message(), empty + ": Файл проекта пуст");
  const std::string bad = dir_ / "bad.airwash";
  { std::ofstream(bad) << "# airwash project, format 1\nG_full = x\n"; }
  EXPECT_EQ(LoadProject(bad, project).message(),
            bad + ":2: значение G_full «x» не число (дробная часть отделяется точкой)");
  EXPECT_EQ(project, RunA());
}

}  // namespace
}  // namespace airwash::project
