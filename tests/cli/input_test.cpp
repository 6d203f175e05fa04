// Single mode from a project file (--input) and the four schemes at once (--scheme all), through
// the real tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "russian_locale.h"
#include "tool_run.h"
#include "worked_examples.h"

namespace airwash::cli::test {
namespace {

using namespace testing_support;

// The project file of `inputs`, as a person may write it: only the inputs given, '.' decimals.
std::string ProjectText(const Inputs& inputs, const std::string& scheme_line) {
  std::string text = "# airwash project, format 1\ntitle = проверка\n" + scheme_line;
  for (const auto& [name, value] : inputs) text += name + " = " + value + "\n";
  return text;
}

std::vector<std::string> Assignments(const Inputs& inputs) {
  std::vector<std::string> args;
  for (const auto& [name, value] : inputs) args.push_back(name + "=" + value);
  return args;
}

// `text` with every '.' written as ','.
std::string WithComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

struct Example {
  const char* name;
  int scheme;
  const Inputs& (*inputs)();
  // A case prints as its name, so that the listed test names are the same in every build.
  friend void PrintTo(const Example& c, std::ostream* os) { *os << c.name; }
};

constexpr Example kExamples[] = {
    {"OnceThroughSummer", 1, testing_support::OnceThroughSummerExample},
    {"OnceThroughWinterRunB", 2, testing_support::OnceThroughWinterRunB},
    {"RecirculationSummerRunB", 3, testing_support::RecirculationSummerRunB},
    {"RecirculationWinterRunA", 4, testing_support::RecirculationWinterRunA},
    {"RecirculationWinterRunB", 4, testing_support::RecirculationWinterRunB},
};

class FromProjectFile : public testing::TestWithParam<Example> {};

// The file's digits are read with '.', the page is written with the locale's separator, and the
// output is the same, byte for byte, as with the inputs on the command line.
TEST_P(FromProjectFile, PrintsWhatTheCommandLinePrints) {
  const Example& e = GetParam();
  const std::string scheme = std::to_string(e.scheme);
  const TemporaryFile file(ProjectText(e.inputs(), "scheme = " + scheme + "\n"));
  const Environment russian = {{"LOCPATH", RussianLocaleDirectory()}, {"LC_ALL", "ru_RU.UTF-8"}};
  for (const Environment& environment : {Environment{}, russian}) {
    std::vector<std::string> direct = {"--scheme", scheme};
    for (const std::string& a : Assignments(e.inputs()))
      direct.push_back(environment.empty() ? a : WithComma(a));
    const ToolRun expected = RunCalc(direct, WithEnvironment(environment));
    ASSERT_EQ(expected.exit_code, 0) << expected.err;
    const ToolRun run = RunCalc({"--input", file.path()}, WithEnvironment(environment));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected.out);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, FromProjectFile, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                           return info.param.name;
                         });

TEST(FromProjectFile, CommandLineOverridesTheFile) {
  const Inputs& run_a = testing_support::RecirculationWinterRunA();
  const TemporaryFile file(ProjectText(run_a, "scheme = 1\n"));
  std::vector<std::string> direct = {"--scheme", "4"};
  for (const std::string& a : Assignments(testing_support::With(run_a, {{"G_out", "5000"}})))
    direct.push_back(a);
  const ToolRun expected = RunCalc(direct);
  const ToolRun run = RunCalc({"--input", file.path(), "--scheme", "4", "G_out=5000"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, expected.out);
}

TEST(AllSchemes, PrintsTheFourPagesInOrder) {
  const Inputs& run_a = testing_support::RecirculationWinterRunA();
  std::string expected;
  for (const char* scheme : {"1", "2", "3", "4"}) {
    std::vector<std::string> args = {"--scheme", scheme};
    for (const std::string& a : Assignments(run_a)) args.push_back(a);
    const ToolRun one = RunCalc(args);
    ASSERT_EQ(one.exit_code, 0) << one.err;
    expected += (expected.empty() ? "" : "\n") + one.out;
  }
  std::vector<std::string> all = {"--scheme", "all"};
  for (const std::string& a : Assignments(run_a)) all.push_back(a);
  const ToolRun run = RunCalc(all);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);
  // The file's scheme gives way to "all" as to any other.
  const ToolRun from_file = RunCalc(
      {"--input", TemporaryFile(ProjectText(run_a, "scheme = 2\n")).path(), "--scheme", "all"});
  EXPECT_EQ(from_file.out, expected);
}

// "summer" and "winter": the two schemes of the season, as "all" prints them.
TEST(AllSchemes, ASeasonPrintsItsTwoSchemes) {
  const Inputs& run_a = testing_support::RecirculationWinterRunA();
  for (const auto& [season, schemes] : {std::pair{"summer", std::vector<const char*>{"1", "3"}},
                                        std::pair{"winter", std::vector<const char*>{"2", "4"}}}) {
    std::string expected;
    for (const char* scheme : schemes) {
      std::vector<std::string> args = {"--scheme", scheme};
      for (const std::string& a : Assignments(run_a)) args.push_back(a);
      expected += (expected.empty() ? "" : "\n") + RunCalc(args).out;
    }
    std::vector<std::string> args = {"--scheme", season};
    for (const std::string& a : Assignments(run_a)) args.push_back(a);
    const ToolRun run = RunCalc(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, expected) << season;
  }
}

// A design with periods: each scheme is calculated on its own period's values, byte for byte what
// single runs with those values on the command line print; a plain NAME=VALUE sets both periods,
// warm.NAME or cold.NAME one of them.
TEST(AllSchemes, EachSchemeTakesItsPeriodsValues) {
  const Inputs common = {{"G_full", "10000"}, {"Q_sens", "36000"}, {"Q_full", "45000"},
                         {"W_sum", "5"},      {"t_V", "21"},       {"phi_V", "50"},
                         {"P_bar", "99000"},  {"t_N", "10"},       {"I_N", "20"},
                         {"phi_O", "95"},     {"dt_work", "0"},    {"G_out", "3000"}};
  const Inputs warm = With(common, {{"t_V", "22"},
                                    {"phi_V", "55"},
                                    {"t_N", "28.5"},
                                    {"I_N", "54"},
                                    {"phi_O", "90"},
                                    {"dt_work", "4"},
                                    {"Q_sens", "45000"},
                                    {"Q_full", "56000"}});
  const Inputs cold = With(common, {{"t_V", "20"}, {"t_N", "-26"}, {"I_N", "-25.3"}});
  std::string file = ProjectText(common, "scheme = 1\n");
  for (const auto& [prefix, period] : {std::pair{"warm.", &warm}, std::pair{"cold.", &cold}})
    for (const auto& [name, value] : *period)
      if (common.at(name) != value) file += prefix + name + " = " + value + "\n";
  const TemporaryFile hall(file);

  const struct {
    const char* name;
    std::vector<std::string> arguments;
    Inputs warm, cold;
  } kCases[] = {
      {"the file", {}, warm, cold},
      {"plain sets both",
       {"phi_V=45", "G_out=2000"},
       With(warm, {{"phi_V", "45"}, {"G_out", "2000"}}),
       With(cold, {{"phi_V", "45"}, {"G_out", "2000"}})},
      {"one period",
       {"cold.I_N=-20", "warm.G_out=2500"},
       With(warm, {{"G_out", "2500"}}),
       With(cold, {{"I_N", "-20"}})},
      {"period after plain, in any order",
       {"warm.t_V=23", "t_V=19"},
       With(warm, {{"t_V", "23"}}),
       With(cold, {{"t_V", "19"}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string expected;
    for (const auto& [scheme, period] : {std::pair{"1", &c.warm}, std::pair{"2", &c.cold},
                                         std::pair{"3", &c.warm}, std::pair{"4", &c.cold}}) {
      std::vector<std::string> args = {"--scheme", scheme};
      for (const std::string& a : Assignments(*period)) args.push_back(a);
      const ToolRun one = RunCalc(args);
      ASSERT_EQ(one.exit_code, 0) << one.err;
      expected += (expected.empty() ? "" : "\n") + one.out;
    }
    std::vector<std::string> all = {"--input", hall.path(), "--scheme", "all"};
    all.insert(all.end(), c.arguments.begin(), c.arguments.end());
    const ToolRun run = RunCalc(all);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
  // Without a file: the periods from the command line alone.
  std::vector<std::string> args = {"--scheme", "2"};
  for (const std::string& a : Assignments(common)) args.push_back(a);
  std::vector<std::string> direct = {"--scheme", "2"};
  for (const std::string& a : Assignments(cold)) direct.push_back(a);
  for (const char* a : {"cold.t_V=20", "cold.t_N=-26", "cold.I_N=-25.3", "warm.t_N=40"})
    args.push_back(a);
  EXPECT_EQ(RunCalc(args).out, RunCalc(direct).out);
}

// The example design of the documentation, the Moscow hall with both periods: every scheme on its
// own period's air calculates with no finding (--strict), and no duty comes out negative.
TEST(AllSchemes, TheExampleHallIsADesignOfBothPeriods) {
  const ToolRun run = RunCalc(
      {"--input", AIRWASH_DOCS_DIR "/hall.airwash", "--scheme", "all", "--strict", "--sep", "."});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  int duties = 0;
  for (const char* duty : {" Q1=", " Q2=", " Qохл="})
    for (std::size_t at = run.out.find(duty); at != std::string::npos;
         at = run.out.find(duty, at + 1)) {
      const std::string value = run.out.substr(at + std::string(duty).size(), 12);
      EXPECT_NE(value.find_first_not_of(' '), value.find('-')) << duty << value;
      ++duties;
    }
  EXPECT_EQ(duties, 20);  // each duty in kJ/h, and in W where its section works
}

// A scheme that faults is named with its fault; the schemes that calculate are still printed.
TEST(AllSchemes, AFaultInOneSchemeKeepsTheOthers) {
  std::vector<std::string> args = {"--scheme", "all"};
  for (const std::string& a : Assignments(
           testing_support::With(testing_support::RecirculationWinterRunA(), {{"G_full", "0"}})))
    args.push_back(a);
  const ToolRun run = RunCalc(args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err,
            "Прямоточный (зима): Floating point division by zero.\n"
            "Деление на ноль при расчёте рабочего перепада температур Δtр из явных "
            "теплопоступлений: Gполн = 0 кг/ч\n"
            "С 1-й рециркуляцией (лето): Floating point division by zero.\n"
            "Деление на ноль при расчёте точки С (смесь наружного и рециркуляционного воздуха): "
            "Gполн = 0 кг/ч\n"
            "С 1-й рециркуляцией (зима): Floating point division by zero.\n"
            "Деление на ноль при расчёте рабочего перепада температур Δtр из явных "
            "теплопоступлений: Gполн = 0 кг/ч\n");
  EXPECT_EQ(run.out.rfind("Прямоточный (лето)\n", 0), 0u);
  EXPECT_EQ(run.out.find("Прямоточный (зима)"), std::string::npos);
}

struct Refusal {
  const char* name;
  const char* file;  // the project file's text; {} in the arguments stands for its path
  std::vector<std::string> arguments;
  const char* error;  // after "airwash-calc: " and the file's path where it starts with ':'
  // A case prints as its name, so that the listed test names are the same in every build.
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, SayWhyAndCalculateNothing) {
  const Refusal& r = GetParam();
  const TemporaryFile file(r.file);
  std::vector<std::string> args;
  for (const std::string& a : r.arguments) args.push_back(a == "{}" ? file.path() : a);
  const ToolRun run = RunCalc(args);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  const std::string error = r.error;
  EXPECT_EQ(run.err, "airwash-calc: " +
                         (error[0] == ':' || error[0] == ' ' ? file.path() + error : error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    FromProjectFile, Refusals,
    testing::Values(
        Refusal{"BadNumber",
                "scheme = 1\nt_V = 2O\n",
                {"--input", "{}"},
                ":2: значение t_V «2O» не число (дробная часть отделяется точкой)"},
        Refusal{"UnknownKey", "sheme = 1\n", {"--input", "{}"}, ":1: неизвестный ключ «sheme»"},
        Refusal{"Missing",
                "",
                {"--input", "/nonexistent/x.airwash"},
                "/nonexistent/x.airwash: не удаётся открыть: No such file or directory"},
        Refusal{"WithBatch",
                "",
                {"--input", "{}", "--batch", "-"},
                "give --input or --batch, not both"},
        Refusal{"UnknownScheme",
                "t_V = 20\n",
                {"--input", "{}", "--scheme", "5"},
                "unknown scheme '5': the schemes are 1, 2, 3, 4 and all"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A pipe nobody writes, a terminal or a device is refused at once: reading one would wait for
// ever or make an empty project of it. (The batch still reads pipes: see its tests.)
TEST(FromProjectFile, WhatIsNotAFileIsRefusedAtOnce) {
  char directory[] = "/tmp/airwash-fifo-XXXXXX";
  ASSERT_NE(::mkdtemp(directory), nullptr);
  const std::string fifo = std::string(directory) + "/p.airwash";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  for (const std::string& path :
       {fifo, std::string("/dev/null"), std::string(::ptsname(terminal))}) {
    SCOPED_TRACE(path);
    ToolOptions options;
    options.watchdog_seconds = 20;
    const ToolRun run = RunCalc({"--input", path, "--scheme", "1"}, options);
    EXPECT_EQ(run.signal, 0) << "killed by the watchdog: the tool waited";
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "airwash-calc: " + path + ": не удаётся открыть: это не обычный файл\n");
  }
  ::close(terminal);
  ::unlink(fifo.c_str());
  ::rmdir(directory);
}

TEST(FromProjectFile, AFileWithoutASchemeAsksForOne) {
  const TemporaryFile file("t_V = 20\n");
  const ToolRun run = RunCalc({"--input", file.path()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "airwash-calc: the project file '" + file.path() +
                         "' names no scheme: give --scheme N or all\n");
}

}  // namespace
}  // namespace airwash::cli::test
