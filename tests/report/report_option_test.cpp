// airwash-calc --report through the real tool, started the way a user starts it: no display, no
// Qt settings in the environment. A report is whole or absent: a failed write leaves the old file
// and no temporary beside it, and the tool says so with a non-zero exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using namespace airwash::testing_support;

std::string Slurp(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Page 4's run A.
const std::vector<std::string> kRunA = {
    "G_full=10000", "Q_sens=36000", "Q_full=45000", "W_sum=5",  "t_V=20",    "phi_V=50",
    "P_bar=101325", "t_N=-20",      "I_N=-18.5",    "phi_O=95", "dt_work=0", "G_out=3000"};

std::vector<std::string> Args(std::vector<std::string> head,
                              const std::vector<std::string>& inputs = kRunA) {
  head.insert(head.end(), inputs.begin(), inputs.end());
  return head;
}

std::string PdfText(const QString& path) {
  return RunProgram("pdftotext", {path.toStdString(), "-"}).out;
}

TEST(ReportOption, ProjectFileGivesTheInputsTitleAndName) {
  QTemporaryDir dir;
  const QString project = dir.filePath(QStringLiteral("zal.airwash"));
  QFile file(project);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "# airwash project, format 1\ntitle = Зал заседаний\nscheme = 4\nG_full = 10000\n"
      "Q_sens = 36000\nQ_full = 45000\nW_sum = 5\nt_V = 20\nphi_V = 50\nP_bar = 101325\n"
      "t_N = -20\nI_N = -18.5\nphi_O = 95\ndt_work = 0\nG_out = 3000\n");
  file.close();
  const QString pdf = dir.filePath(QStringLiteral("zal.pdf"));
  const ToolRun run =
      RunCalc({"--input", project.toStdString(), "--sep", ",", "--report", pdf.toStdString()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("Q1=49061  кДж/ч, или Q1=13638,958 Вт"), std::string::npos) << run.out;
  const std::string text = PdfText(pdf);
  const std::string parts[] = {"Проект: Зал заседаний", "Файл проекта: zal.airwash",
                               "Схема 4. С 1-й рециркуляцией (зима)", "Q1=13638,958 Вт"};
  for (const std::string& part : parts) EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find("Схема 1."), std::string::npos);  // the file's one scheme only
  EXPECT_EQ(text.find("изменено после сохранения"), std::string::npos);

  // An input given on the command line: the report is no longer the file's design.
  const ToolRun changed =
      RunCalc({"--input", project.toStdString(), "--report", pdf.toStdString(), "G_out=5000"});
  EXPECT_EQ(changed.exit_code, 0) << changed.err;
  EXPECT_NE(PdfText(pdf).find("Файл проекта: zal.airwash — изменено после сохранения"),
            std::string::npos);
}

// --ashrae reaches the report and the diagram drawn beside it: the standard's rows and finding in
// the one, the standard's saturation curve in the other; without it, neither. Page 4's run A is
// beyond saturation by the standard at its outdoor point.
TEST(ReportOption, StandardAskedForReachesTheReportAndTheDiagram) {
  QTemporaryDir dir;
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf")), svg = dir.filePath("d.svg");
    std::vector<std::string> head = {"--scheme",        "4",       "--report",
                                     pdf.toStdString(), "--chart", svg.toStdString()};
    if (asked) head.push_back("--ashrae");
    const ToolRun run = RunCalc(Args(head));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string text = PdfText(pdf);
    for (const char* part :
         {"φ по ASHRAE, %", "По ASHRAE точка Н лежит выше кривой", "Расчёт по ASHRAE при Pбар"})
      EXPECT_EQ(text.find(part) != std::string::npos, asked) << part;
    EXPECT_EQ(Slurp(svg).find("по ASHRAE") != std::string::npos, asked);
    EXPECT_EQ(Slurp(svg).find("процесс по ASHRAE при Pбар") != std::string::npos, asked);
  }
}

// A report of --basis standard says in its header which relations its figures take, and its
// conventions are the standard's.
TEST(ReportOption, StandardBasisIsStatedInTheReport) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  const ToolRun run =
      RunCalc(Args({"--scheme", "4", "--report", pdf.toStdString(), "--basis", "standard"}));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string text = PdfText(pdf);
  for (const char* part :
       {"Основа расчёта: по ASHRAE", "Допущения расчёта по ASHRAE", "Приложение. Расчёт по ASHRAE"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find("Допущения методики"), std::string::npos);
}

TEST(ReportOption, AllSchemesAndTheirFaults) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
  ToolRun run = RunCalc(Args({"--scheme", "all", "--report", pdf.toStdString()}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(PdfText(pdf).find("Сравнение схем"), std::string::npos);

  // Every scheme faults: the report still says so, scheme by scheme, and the exit code is the
  // fault's.
  std::vector<std::string> dry = kRunA;
  dry[5] = "phi_V=0";
  run = RunCalc(Args({"--scheme", "all", "--report", pdf.toStdString()}, dry));
  EXPECT_EQ(run.exit_code, 2);
  const std::string text = PdfText(pdf);
  std::size_t faults = 0;
  for (std::size_t at = 0; (at = text.find("Расчёт остановлен: Floating point division by zero.",
                                           at)) != std::string::npos;
       ++at)
    ++faults;
  EXPECT_EQ(faults, 4u);
}

TEST(ReportOption, FailedWriteLeavesTheOldFileAndExitsNonZero) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the previous report");
  old.close();

  struct Case {
    const char* name;
    std::string path;
    ToolOptions options;
  };
  // clang-format off
  const Case cases[] = {
      // A few KiB may be written, then every write fails (SIGXFSZ ignored: EFBIG instead).
      {"file-size limit", pdf.toStdString(), WithFileSizeLimit(8 * 1024)},
      // As under `ulimit -f`, whose SIGXFSZ would end the tool without a word.
      {"file-size limit, SIGXFSZ at its default action", pdf.toStdString(),
       [] {
         ToolOptions options;
         options.file_size = 8 * 1024;
         return options;
       }()},
      {"missing directory", dir.filePath(QStringLiteral("no/such/report.pdf")).toStdString(), {}},
      {"a directory", dir.path().toStdString(), {}},
      // A full device is no place for a report: refused before anything is written to it.
      {"a device", "/dev/full", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunCalc(Args({"--scheme", "all", "--report", c.path}), c.options);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err.rfind("airwash-calc: " + c.path + ": не удаётся записать: ", 0), 0u)
        << run.err;
    EXPECT_TRUE(Slurp(pdf) == "the previous report");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("report.pdf")});
  }
}

// As an ordinary user (see child_process.h) in a directory anybody may write, a report that user
// may not write is refused, as a shell redirection would be; a report named by bytes that are
// not UTF-8 is written under exactly that name.
TEST(ReportOption, WriteProtectedAndNonUtf8Names) {
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
  const std::string at = dir.path().toStdString() + "/";
  const QString protected_pdf = dir.filePath(QStringLiteral("r.pdf"));
  {
    QFile file(protected_pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the previous report");
  }
  ASSERT_TRUE(
      QFile::setPermissions(protected_pdf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ToolOptions unprivileged;
  unprivileged.unprivileged = true;
  const ToolRun refused =
      RunCalc(Args({"--scheme", "4", "--report", protected_pdf.toStdString()}), unprivileged);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "airwash-calc: " + protected_pdf.toStdString() +
                             ": не удаётся записать: Permission denied\n");
  EXPECT_EQ(Slurp(protected_pdf), "the previous report");

  const std::string latin1 = at + "caf\xE9.pdf";
  const ToolRun written = RunCalc(Args({"--scheme", "4", "--report", latin1}));
  EXPECT_EQ(written.exit_code, 0) << written.err;
  std::ifstream report(latin1);
  std::string head(5, '\0');
  report.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(at)) ++entries;
  EXPECT_EQ(entries, 2) << "the two reports, nothing beside them";
}

TEST(ReportOption, RefusalsWriteNoFile) {
  QTemporaryDir dir;
  const std::string pdf = dir.filePath(QStringLiteral("r.pdf")).toStdString();
  const std::vector<std::vector<std::string>> refused = {
      {"--report", pdf},                                      // no scheme
      Args({"--scheme", "5", "--report", pdf}),               // no such scheme
      Args({"--scheme", "1", "--report", pdf}, {"t_V=abc"}),  // no number: nothing to report
  };
  for (const auto& arguments : refused) {
    const ToolRun run = RunCalc(arguments);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf))) << arguments[1];
  }
}

}  // namespace
